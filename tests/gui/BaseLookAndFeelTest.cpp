// The base look: combo boxes show only their centred text. (The editor
// installs the typeface; see EditorTest.)

#include "ControlRig.h"

#include "gui/BaseLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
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
