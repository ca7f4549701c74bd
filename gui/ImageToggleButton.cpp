#include "ImageToggleButton.h"

namespace Gui
{
std::optional<ImageToggleButton::StateLayout> ImageToggleButton::layoutFor (Type type)
{
    using R = Artwork::Role;
    using Rect = juce::Rectangle<int>;

    static const StateLayout table[] {
        { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) },     // spareSwitchA
        { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) },     // spareSwitchB
        { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) },     // spareSwitchC
        { R::bypassSwitch, Rect (0, 51, 57, 102), Rect (0, 0, 57, 51) },    // rackBypass
        { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) },     // spareSwitchD
        { R::powerSwitch, Rect (0, 63, 133, 62), Rect (0, 0, 133, 62) },    // power
        { R::syncSwitch, Rect (0, 0, 119, 69), Rect (0, 69, 119, 69) },     // pumperSync
        { R::tapeSwitchFirst, Rect (0, 0, 57, 51), Rect (0, 51, 57, 51) },  // tapeModeFirst
        { R::tapeSwitchSecond, Rect (0, 51, 57, 51), Rect (0, 0, 57, 51) }, // tapeModeSecond
        { R::masterSwitch, Rect (0, 0, 68, 68), Rect (0, 68, 68, 68) },     // equaliser
        { R::masterSwitch, Rect (0, 0, 68, 68), Rect (0, 68, 68, 68) },     // masterStage
        { R::infoSwitch, Rect (0, 0, 50, 50), Rect (0, 50, 50, 50) }        // info
    };

    static_assert (std::size (table) == info + 1);
    return rowFor (table, type);
}

ImageToggleButton::ImageToggleButton (juce::AudioProcessorValueTreeState& state, Type type,
                                      const juce::String& parameterId, bool)
{
    // The button keeps its own copies of the drawables.
    if (const auto images = cut (layoutFor (type)))
        setImages (images->normal.get(), nullptr, nullptr, nullptr, images->lit.get());

    // An unknown id must not take the editor down: the switch then works unbound.
    if (auto* parameter = state.getParameter (parameterId))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, *this, state.undoManager);

    setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    setClickingTogglesState (true);
}

ImageToggleButton::~ImageToggleButton()
{
    attachment.reset();
}

void ImageToggleButton::mouseUp (const juce::MouseEvent& e)
{
    reportUserToggle ([this, &e] { juce::DrawableButton::mouseUp (e); });
}

void ImageToggleButton::handleCommandMessage (int commandId)
{
    // A triggered click (the return key, accessibility) arrives here.
    reportUserToggle ([this, commandId] { juce::DrawableButton::handleCommandMessage (commandId); });
}

void ImageToggleButton::reportUserToggle (const std::function<void()>& userAction)
{
    const auto wasOn = getToggleState();
    const juce::Component::SafePointer<ImageToggleButton> self (this);

    userAction();

    if (self != nullptr && getToggleState() != wasOn && onUserToggle != nullptr)
        onUserToggle();
}

} // namespace Gui
