#include "ScaledPicture.h"

namespace Gui
{
ScaledPicture::ScaledPicture (juce::Image pictureToDraw) : picture (std::move (pictureToDraw))
{
}

void ScaledPicture::draw (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (! picture.isValid() || area.isEmpty())
        return;

    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = juce::jmax (1, juce::roundToInt (area.getWidth() * pixelScale));
    const auto height = juce::jmax (1, juce::roundToInt (area.getHeight() * pixelScale));

    if (scaled.getWidth() != width || scaled.getHeight() != height)
        scaled = picture.rescaled (width, height, juce::Graphics::highResamplingQuality);

    // One image pixel a window pixel: JUCE copies it rather than resampling.
    g.drawImageTransformed (scaled, juce::AffineTransform::scale (area.getWidth() / (float) width,
                                                                  area.getHeight() / (float) height)
                                        .translated (area.getX(), area.getY()));
}
} // namespace Gui
