#include "ImageToggleButton.h"

namespace Gui
{
std::optional<ImageToggleButton::StateLayout> ImageToggleButton::layoutFor (Type type)
{
    using R = Artwork::Role;

    static constexpr R pictures[] {
        R::spareSwitch,       // spareSwitchA
        R::spareSwitch,       // spareSwitchB
        R::spareSwitch,       // spareSwitchC
        R::bypassSwitch,      // rackBypass
        R::spareSwitch,       // spareSwitchD
        R::powerSwitch,       // power
        R::syncSwitch,        // pumperSync
        R::tapeSwitchFirst,   // tapeModeFirst
        R::tapeSwitchSecond,  // tapeModeSecond
        R::masterSwitch,      // equaliser
        R::masterSwitch,      // masterStage
        R::infoSwitch         // info
    };
    static_assert (std::size (pictures) == info + 1);

    return layoutOf (pictures, type);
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
