/*
 * Connects one slider to one RangedAudioParameter through a juce::ParameterAttachment. attach
 * looks the parameter up by id. The constructor copies the parameter's range, value texts and
 * default onto the slider, then shows the current value. Values coming from the parameter arrive
 * through showValue, which raises a flag so sliderValueChanged ignores their echo. The slider's
 * own changes are clamped and sent, either as part of the drag gesture opened in sliderDragStarted
 * or as complete gestures.
 */
#include "SliderBinding.h"

namespace Gui
{
std::unique_ptr<SliderBinding> SliderBinding::attach (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterId, juce::Slider& slider)
{
    auto* parameter = state.getParameter (parameterId);

    if (parameter == nullptr)
        return nullptr;

    return std::make_unique<SliderBinding> (*parameter, slider, state.undoManager);
}

SliderBinding::SliderBinding (juce::RangedAudioParameter& parameterToBind, juce::Slider& sliderToBind,
                              juce::UndoManager* undoManager)
    : parameter (parameterToBind),
      slider (sliderToBind),
      attachment (parameterToBind, [this] (float v) { showValue (v); }, undoManager)
{
    // The range is set before the initial update so the first value is clamped to the parameter's
    // range and not the slider's default one. Listening starts before it, but showValue's flag
    // keeps that first value from being written back.
    copyRangeAndTexts();
    slider.addListener (this);
    attachment.sendInitialUpdate();
}

SliderBinding::~SliderBinding()
{
    slider.removeListener (this);

    // Without this, a binding destroyed in mid-drag would leave the host's gesture open.
    if (dragging)
        attachment.endGesture();
}

void SliderBinding::copyRangeAndTexts()
{
    auto& p = parameter;
    // Both lambdas hold the parameter by reference, so the parameter must outlive the slider's use
    // of them.
    slider.valueFromTextFunction = [&p] (const juce::String& text) { return (double) p.convertFrom0to1 (p.getValueForText (text)); };
    slider.textFromValueFunction = [&p] (double value) { return p.getText (p.convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, p.convertFrom0to1 (p.getDefaultValue()));

    // Convert and snap through the parameter's own single-precision range,
    // so the slider lands on exactly the values the parameter holds (the
    // middle of a centred range is exactly its centre, the end exactly its end).
    const auto range = p.getNormalisableRange();
    // within keeps the parameter's own range, with its conversion and snapping, and replaces only
    // the ends the slider passes in.
    auto within = [range] (double start, double end) { auto r = range; r.start = (float) start; r.end = (float) end; return r; };

    juce::NormalisableRange<double> sliderRange (
        (double) range.start, (double) range.end,
        [within] (double s, double e, double proportion) { return (double) within (s, e).convertFrom0to1 ((float) proportion); },
        [within] (double s, double e, double value) { return (double) within (s, e).convertTo0to1 ((float) value); },
        [within] (double s, double e, double value) { return (double) within (s, e).snapToLegalValue ((float) value); });
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (sliderRange);
}

void SliderBinding::showValue (float plainValue)
{
    // Because the notification is synchronous, sliderValueChanged runs inside this scope and sees
    // the flag set. The guard restores the flag afterwards.
    const juce::ScopedValueSetter<bool> guard (showingParameterValue, true);
    slider.setValue (plainValue, juce::sendNotificationSync);
}

void SliderBinding::sliderValueChanged (juce::Slider*)
{
    if (showingParameterValue)
        return;

    // For example, with a range of 0 to 1, a slider value of 1.2 is written as 1.
    const auto value = parameter.getNormalisableRange().getRange().clipValue ((float) slider.getValue());

    // During a drag, each value joins the gesture begun in sliderDragStarted. Any other change,
    // such as typed text, is sent as a gesture of its own.
    if (dragging)
        attachment.setValueAsPartOfGesture (value);
    else
        attachment.setValueAsCompleteGesture (value);
}

void SliderBinding::sliderDragStarted (juce::Slider*)
{
    dragging = true;
    attachment.beginGesture();
}

void SliderBinding::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    attachment.endGesture();
}
} // namespace Gui
