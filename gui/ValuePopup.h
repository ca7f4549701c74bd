#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The hover bubble of a slider: it fades in beside the slider when the mouse
    enters, shows the slider's value text (or, in info mode, the slider's help
    text, where it has one) and fades out when the mouse leaves.

    One class serves every control with a bubble; the layout says how many
    values it shows and how it is sized. Each control names it as its nested
    NumberPopup.

    Threading: message thread only. Info mode is read from
    Gui::GlobalStateManager afresh for every measuring and painting.
*/
class ValuePopup : public juce::BubbleComponent,
                   private juce::Slider::Listener
{
public:
    enum class Layout
    {
        singleValue,         ///< knobs and linear sliders
        maximumOverMinimum,  ///< two lines, the maximum above
        minimumToMaximum     ///< one line, "minimum - maximum"
    };

    /** Sets the bubble's colours and listens to the owner so the text follows
        its value. [message thread] */
    ValuePopup (juce::Slider& owner, Layout layout);

    /** Stops listening to the owner. [message thread] */
    ~ValuePopup() override;

    /** Shows the bubble beside the owner, on its outermost parent, fading in
        unless it is already fully shown. The bubble lies wholly inside the
        editor that holds the owner (or the outermost parent, without one), on
        the first side that has the room. [message thread; may allocate] */
    void show();

    /** Fades the bubble out and takes it off the outermost parent. [message thread] */
    void hide();

    /** The size of the text area. The bubble takes it only when it is placed,
        so it keeps its size while the text changes. [message thread] */
    void getContentSize (int& width, int& height) override;

    /** Draws the text(s) into the text area. [message thread] */
    void paintContent (juce::Graphics& g, int width, int height) override;

    /** The lines the bubble shows now, top to bottom. [message thread; allocates] */
    juce::StringArray textsShown() const;

private:
    void sliderValueChanged (juce::Slider*) override;
    juce::Rectangle<int> editorArea (juce::Component& top) const;
    void placeInside (juce::Rectangle<int> area);
    bool showsHelpText() const;
    static int textWidth (const juce::String& text);
    juce::String valueText (double value) const;

    juce::ComponentAnimator animator;
    juce::Slider& owner;
    const Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValuePopup)
};
} // namespace Gui
