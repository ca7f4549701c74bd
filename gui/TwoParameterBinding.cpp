#include "TwoParameterBinding.h"

#include <cmath>

namespace Gui
{
TwoParameterBinding::TwoParameterBinding (juce::Slider& sliderToBind)
    : slider (sliderToBind)
{
    slider.addListener (this);
}

TwoParameterBinding::~TwoParameterBinding()
{
    slider.removeListener (this);
    endGesture (low);
    endGesture (high);
}

void TwoParameterBinding::bind (juce::AudioProcessorValueTreeState& state, const juce::String& lowId,
                                const juce::String& highId)
{
    // The high end first: when a stored low lies above the high, the low
    // then nudges the maximum up to it and both thumbs meet at the low value.
    attach (high, state.getParameter (highId),
            [this] (float v) { slider.setMaxValue (v, juce::dontSendNotification, true); noteThumbPositions(); });
    attach (low, state.getParameter (lowId),
            [this] (float v) { slider.setMinValue (v, juce::dontSendNotification, true); noteThumbPositions(); });
}

void TwoParameterBinding::attach (End& end, juce::RangedAudioParameter* parameter, std::function<void (float)> onChange)
{
    endGesture (end);
    end.attachment.reset();
    end.parameter = parameter;

    if (parameter == nullptr)
        return;

    end.attachment = std::make_unique<juce::ParameterAttachment> (*parameter, std::move (onChange), nullptr);
    end.attachment->sendInitialUpdate();
}

void TwoParameterBinding::sliderValueChanged (juce::Slider*)
{
    write (low, slider.getMinValue());
    write (high, slider.getMaxValue());
}

void TwoParameterBinding::noteThumbPositions()
{
    // Both: a value from elsewhere may have nudged the other thumb too.
    low.thumbShown = slider.getMinValue();
    high.thumbShown = slider.getMaxValue();
}

void TwoParameterBinding::write (End& end, double value)
{
    if (end.attachment == nullptr || std::isnan (value) || value == end.thumbShown)
        return;

    end.thumbShown = value;

    const auto clamped = end.parameter->getNormalisableRange().getRange().clipValue ((float) value);

    // Nothing is sent for a parameter that already holds the value.
    if (juce::approximatelyEqual (end.parameter->getValue(), end.parameter->convertTo0to1 (clamped)))
        return;

    if (! dragging)
    {
        end.attachment->setValueAsCompleteGesture (clamped);
        return;
    }

    if (! end.inGesture)
    {
        end.attachment->beginGesture();
        end.inGesture = true;
    }

    end.attachment->setValueAsPartOfGesture (clamped);
}

void TwoParameterBinding::sliderDragStarted (juce::Slider*)
{
    dragging = true;
}

void TwoParameterBinding::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    endGesture (low);
    endGesture (high);
}

void TwoParameterBinding::endGesture (End& end)
{
    if (end.inGesture && end.attachment != nullptr)
        end.attachment->endGesture();

    end.inGesture = false;
}
} // namespace Gui
