#include "ImageToggleButton.h"

#include "StateImages.h"

namespace Gui
{
std::optional<ImageToggleButton::StateLayout> ImageToggleButton::layoutFor (Type type)
{
    using R = Artwork::Role;
    using Rect = juce::Rectangle<int>;

    switch (type)
    {
        case spareSwitchA:   return StateLayout { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) };
        case spareSwitchB:   return StateLayout { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) };
        case spareSwitchC:   return StateLayout { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) };
        case rackBypass:     return StateLayout { R::bypassSwitch, Rect (0, 51, 57, 102), Rect (0, 0, 57, 51) };
        case spareSwitchD:   return StateLayout { R::spareSwitch, Rect (0, 72, 68, 144), Rect (0, 0, 68, 72) };
        case power:          return StateLayout { R::powerSwitch, Rect (0, 63, 133, 62), Rect (0, 0, 133, 62) };
        case pumperSync:     return StateLayout { R::syncSwitch, Rect (0, 0, 119, 69), Rect (0, 69, 119, 69) };
        case tapeModeFirst:  return StateLayout { R::tapeSwitchFirst, Rect (0, 0, 57, 51), Rect (0, 51, 57, 51) };
        case tapeModeSecond: return StateLayout { R::tapeSwitchSecond, Rect (0, 51, 57, 51), Rect (0, 0, 57, 51) };
        case equaliser:      return StateLayout { R::masterSwitch, Rect (0, 0, 68, 68), Rect (0, 68, 68, 68) };
        case masterStage:    return StateLayout { R::masterSwitch, Rect (0, 0, 68, 68), Rect (0, 68, 68, 68) };
        case info:           return StateLayout { R::infoSwitch, Rect (0, 0, 50, 50), Rect (0, 50, 50, 50) };
    }

    return std::nullopt;
}

ImageToggleButton::ImageToggleButton (juce::AudioProcessorValueTreeState& state, Type type,
                                      const juce::String& parameterId, bool)
    : juce::DrawableButton ("imageToggleButton", juce::DrawableButton::ImageFitted)
{
    setStateImages (type);

    // An unknown id must not take the editor down: the switch then works unbound.
    if (auto* parameter = state.getParameter (parameterId))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, *this, state.undoManager);

    setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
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

void ImageToggleButton::setStateImages (Type type)
{
    const auto layout = layoutFor (type);

    if (! layout.has_value())
        return;

    const auto picture = Artwork::image (layout->role);
    const auto offImage = StateImages::cut (picture, layout->off);
    const auto onImage = StateImages::cut (picture, layout->on);

    // The button keeps its own copies of the drawables.
    setImages (offImage.get(), nullptr, nullptr, nullptr, onImage.get());
}
} // namespace Gui
