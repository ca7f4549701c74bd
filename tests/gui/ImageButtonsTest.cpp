// The image switches and push buttons: the halves they cut and their binding.

#include "ControlRig.h"

#include "gui/ImageToggleButton.h"
#include "gui/TriggerButton.h"
#include "plugin/Config.h"

#include <gtest/gtest.h>

namespace
{
// The drawable's bounds' bottom-right corner, which is its size when it starts at the origin; a
// null drawable gives (-1, -1), a value no real image has.
juce::Point<int> sizeOf (const juce::Drawable* d)
{
    return d == nullptr ? juce::Point<int> (-1, -1)
                        : d->getDrawableBounds().getSmallestIntegerContainer().getBottomRight();
}

/** True when the drawable shows exactly that rectangle of the picture. */
bool showsArea (const juce::Drawable* d, const juce::Image& picture, juce::Rectangle<int> area)
{
    // Only a DrawableImage holds pixels to compare, so any other drawable, or null, fails the
    // check.
    auto* image = dynamic_cast<const juce::DrawableImage*> (d);
    if (image == nullptr)
        return false;

    const auto shown = image->getImage();
    // The area is clipped to the picture first, so a rectangle reaching past the edge is compared
    // only over its inside part; e.g. (0, 51, 57, 60) on a 57 by 102 picture becomes (0, 51, 57,
    // 51).
    const auto inside = area.getIntersection (picture.getBounds());
    // The shown image must have exactly the clipped size before any pixel is compared, so no read
    // goes past either image.
    if (shown.getBounds() != inside.withZeroOrigin())
        return false;

    for (int y = 0; y < inside.getHeight(); ++y)
        for (int x = 0; x < inside.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != picture.getPixelAt (inside.getX() + x, inside.getY() + y))
                return false;

    return true;
}

class ImageButtons : public ::testing::Test
{
protected:
    test::ParameterTreeRig rig;
};

// Each case gives a switch type by number, its parameter and its image sizes off and on; where
// both sizes match, only the showsArea checks tell the off half from the lit one.
TEST_F (ImageButtons, SwitchShowsTheHalfOfItsState)
{
    struct Case { int type; const Config::Switch* parameter; juce::Point<int> off; juce::Point<int> on; };
    const Case cases[] {
        { 9, &Config::Gain::EQbypass, { 58, 68 }, { 58, 52 } },
        { 10, &Config::Gain::COMPbypass, { 58, 68 }, { 58, 52 } },
        { 5, &Config::Gain::bypass, { 133, 62 }, { 133, 62 } },
        { 3, &Config::Wow::bypass, { 57, 51 }, { 57, 51 } },
        { 0, &Config::Wow::bypass, { 68, 72 }, { 68, 72 } },
        { 11, &Config::Gain::infoSW, { 50, 50 }, { 50, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        Gui::ImageToggleButton button (rig.apvts, (Gui::ImageToggleButton::Type) c.type, c.parameter->id);
        const auto layout = Gui::ImageToggleButton::layoutFor ((Gui::ImageToggleButton::Type) c.type);
        const auto picture = Gui::Artwork::image (layout->role);

        // The parameter is changed from outside the button rather than by a click, so these checks
        // cover the image following the bound value.
        test::setFromElsewhere (rig, c.parameter->id, 0.0f);
        EXPECT_EQ (sizeOf (button.getCurrentImage()), c.off);
        EXPECT_TRUE (showsArea (button.getCurrentImage(), picture, layout->normal));

        test::setFromElsewhere (rig, c.parameter->id, 1.0f);
        EXPECT_EQ (sizeOf (button.getCurrentImage()), c.on);
        EXPECT_TRUE (showsArea (button.getCurrentImage(), picture, layout->lit));
    }
}

// Both tape buttons bind one parameter but cut their own pictures in opposite order: at 1 the
// first shows its lower 57 by 51 half and the second its upper half, and at 0 the reverse.
TEST_F (ImageButtons, TapePairShowsOppositeHalves)
{
    Gui::ImageToggleButton first (rig.apvts, Gui::ImageToggleButton::tapeModeFirst, Config::BitCrusher::tapeMode.id);
    Gui::ImageToggleButton second (rig.apvts, Gui::ImageToggleButton::tapeModeSecond, Config::BitCrusher::tapeMode.id);
    const auto firstPicture = Gui::Artwork::image (Gui::Artwork::Role::tapeSwitchFirst);
    const auto secondPicture = Gui::Artwork::image (Gui::Artwork::Role::tapeSwitchSecond);
    const juce::Rectangle<int> upper (0, 0, 57, 51), lower (0, 51, 57, 51);

    test::setFromElsewhere (rig, Config::BitCrusher::tapeMode.id, 1.0f);
    EXPECT_TRUE (showsArea (first.getCurrentImage(), firstPicture, lower));
    EXPECT_TRUE (showsArea (second.getCurrentImage(), secondPicture, upper));

    test::setFromElsewhere (rig, Config::BitCrusher::tapeMode.id, 0.0f);
    EXPECT_TRUE (showsArea (first.getCurrentImage(), firstPicture, upper));
    EXPECT_TRUE (showsArea (second.getCurrentImage(), secondPicture, lower));
}

// HostSpy counts gesture begins and ends on the parameter; one click must give exactly one of each
// and leave the value above 0.5, that is on.
TEST_F (ImageButtons, ClickWritesTheParameterInOneGesture)
{
    Gui::ImageToggleButton button (rig.apvts, Gui::ImageToggleButton::rackBypass, Config::Chorus::bypass.id);
    auto* parameter = rig.apvts.getParameter (Config::Chorus::bypass.id);
    test::HostSpy spy (*parameter);

    button.triggerClick();
    // Any messages the click posted are delivered before the counts are read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_GT (parameter->getValue(), 0.5f);
    EXPECT_EQ (spy.begins, 1);
    EXPECT_EQ (spy.ends, 1);
}

// onUserToggle must fire only for a click, while onClick also fires on a change from elsewhere;
// the parameter is set to 0 first, so the later click turns it on.
TEST_F (ImageButtons, UserToggleRunsForClicksNotForChangesFromElsewhere)
{
    Gui::ImageToggleButton button (rig.apvts, Gui::ImageToggleButton::tapeModeFirst, Config::BitCrusher::tapeMode.id);
    auto* parameter = rig.apvts.getParameter (Config::BitCrusher::tapeMode.id);
    int userToggles = 0, clicks = 0;
    float valueSeen = -1.0f;
    button.onUserToggle = [&] { ++userToggles; valueSeen = parameter->getValue(); };
    button.onClick = [&] { ++clicks; };

    test::setFromElsewhere (rig, Config::BitCrusher::tapeMode.id, 0.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (clicks, 1); // JUCE's attachment runs onClick for a change from elsewhere
    EXPECT_EQ (userToggles, 0);

    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (userToggles, 1);
    EXPECT_EQ (valueSeen, 1.0f); // the parameter already holds the new state
}

// An id the tree lacks leaves the button unbound, and type 12 has no images; both must still flip
// their toggle state on a click, and the one with images missing must still write its parameter.
TEST_F (ImageButtons, UnknownIdOrTypeStillToggles)
{
    Gui::ImageToggleButton unbound (rig.apvts, Gui::ImageToggleButton::info, "noSuchParameter");
    Gui::ImageToggleButton noImages (rig.apvts, (Gui::ImageToggleButton::Type) 12, Config::Gain::infoSW.id);
    EXPECT_FALSE (unbound.isBound());
    EXPECT_EQ (noImages.getNormalImage(), nullptr);

    unbound.triggerClick();
    noImages.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (unbound.getToggleState());
    EXPECT_TRUE (noImages.getToggleState());
    EXPECT_GT (rig.apvts.getParameter (Config::Gain::infoSW.id)->getValue(), 0.5f);
}

// Trigger types 0 to 7 each pair a normal and a pressed size; type 8 lies past them and must have
// no normal image.
TEST (TriggerButtons, NormalAndPressedHalves)
{
    struct Case { int type; juce::Point<int> normal; juce::Point<int> pressed; };
    const Case cases[] {
        { 0, { 49, 57 }, { 49, 55 } }, { 1, { 49, 57 }, { 49, 55 } }, { 2, { 14, 19 }, { 14, 19 } },
        { 3, { 14, 19 }, { 14, 19 } }, { 4, { 84, 69 }, { 84, 69 } }, { 5, { 84, 69 }, { 84, 69 } },
        { 6, { 24, 24 }, { 24, 24 } }, { 7, { 84, 69 }, { 84, 69 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        Gui::TriggerButton button ((Gui::TriggerButton::Type) c.type);
        EXPECT_EQ (sizeOf (button.getNormalImage()), c.normal);
        EXPECT_EQ (sizeOf (button.getDownImage()), c.pressed);
    }

    Gui::TriggerButton outside ((Gui::TriggerButton::Type) 8);
    EXPECT_EQ (outside.getNormalImage(), nullptr);
}

// One click must reach onClick once and leave the button off, unlike the image switches, which
// keep their new state.
TEST (TriggerButtons, NeverStaysDown)
{
    Gui::TriggerButton button (Gui::TriggerButton::savePreset);
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (button.getToggleState());
}
} // namespace
