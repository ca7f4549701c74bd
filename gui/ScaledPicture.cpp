#include "ScaledPicture.h"

#include <cmath>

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
    const auto placement = juce::AffineTransform::scale (area.getWidth() / (float) width,
                                                         area.getHeight() / (float) height)
                               .translated (area.getX(), area.getY());

    // JUCE clips an image against the whole window before copying, at a cost
    // that grows with the image: only the part under the clip is drawn, where
    // the part is sure to land on exactly the same pixels (a scale that is a
    // power of two, as at the design size and twice it).
    const auto exact = std::exp2 (std::round (std::log2 (pixelScale))) == pixelScale
                       && area.getWidth() * pixelScale == (float) width && area.getHeight() * pixelScale == (float) height;
    if (! exact)
    {
        g.drawImageTransformed (scaled, placement);
        return;
    }

    const auto part = pixelsUnder (g.getClipBounds().toFloat(), area, pixelScale).getIntersection (scaled.getBounds());
    if (part.isEmpty())
        return;

    g.drawImageTransformed (scaled.getClippedImage (part),
                            juce::AffineTransform::translation ((float) part.getX(), (float) part.getY())
                                .followedBy (placement));
}

juce::Rectangle<int> ScaledPicture::pixelsUnder (juce::Rectangle<float> clip, juce::Rectangle<float> area, float pixelScale)
{
    const auto inPixels = (clip - area.getPosition()) * pixelScale;
    const auto left = (int) std::floor (inPixels.getX());
    const auto top = (int) std::floor (inPixels.getY());
    const auto right = (int) std::ceil (inPixels.getRight());
    const auto bottom = (int) std::ceil (inPixels.getBottom());
    return { left, top, right - left, bottom - top };
}
} // namespace Gui
