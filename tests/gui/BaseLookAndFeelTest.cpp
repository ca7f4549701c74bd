// The base look: our typeface becomes the default sans-serif, and combo
// boxes show only their centred text.

#include "ControlRig.h"

#include "gui/BaseLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
TEST (BaseLookAndFeel, InstallsTheEmbeddedTypefaceAsDefaultSansSerif)
{
    Gui::BaseLookAndFeel look;
    auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "DejaVu Sans");
}

TEST (BaseLookAndFeel, ComboBoxShowsOnlyItsCentredText)
{
    Gui::BaseLookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setBounds (0, 0, 120, 24);
    box.setTextWhenNothingSelected ("choose");

    EXPECT_TRUE (test::isBlank (test::snapshotOf (box)));

    box.addItem ("Tape", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_FALSE (test::isBlank (test::snapshotOf (box)));

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), box.getLocalBounds());
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));
    box.setLookAndFeel (nullptr);
}
} // namespace
