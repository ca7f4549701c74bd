// The rack area: racks in chain order, the drag that reorders them, and
// orders changed elsewhere.

#include "gui/FxChainOrderer.h"
#include "plugin/Config.h"
#include "plugin/PluginProcessor.h"
#include "presets/ScopedPresetHome.h"

#include <gtest/gtest.h>

namespace
{
// The state property holding the chain order as comma-separated unit identifiers.
const juce::Identifier orderKey { Config::Common::processorOrder.key };
// 1050 / 5: the orderer's width holds five columns of this width.
constexpr int rackWidth = 210;
const juce::Point<float> pressPoint { 100.0f, 100.0f };

// Builds an event at pressPoint + offset, with pressPoint as the press position, so the rack sees
// the offset as the drag distance. The rack is both the event's component and its originator.
juce::MouseEvent mouseEvent (juce::Component& rack, juce::Point<int> offset, juce::ModifierKeys buttons, bool dragged)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (desktop.getMainMouseSource(), pressPoint + offset.toFloat(), buttons,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &rack, &rack, now,
                             pressPoint, now, 1, dragged);
}

/** Counts every write of "processorOrder". */
class OrderWrites final : public juce::ValueTree::Listener
{
public:
    // Holds a reference, so the tree must outlive this listener. The listener removes itself on
    // destruction.
    explicit OrderWrites (juce::ValueTree& s) : state (s) { state.addListener (this); }
    ~OrderWrites() override { state.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        if (property == orderKey)
            ++count;
    }

    int count = 0;

private:
    juce::ValueTree& state;
};

// Splits on commas. A token that is not a number gives 0 through getIntValue.
std::vector<int> parse (const juce::String& text)
{
    std::vector<int> result;

    for (const auto& token : juce::StringArray::fromTokens (text, ",", {}))
        result.push_back (token.getIntValue());

    return result;
}

class ChainOrderer : public ::testing::Test
{
protected:
    // Replaces any earlier orderer. 1050 by 400 gives five racks of 210 by 400.
    void build()
    {
        orderer = std::make_unique<Gui::FxChainOrderer> (processor);
        orderer->setBounds (0, 0, 1050, 400);
    }

    juce::String orderText() const { return processor.apvts.state.getProperty (orderKey).toString(); }

    void setOrderText (const juce::String& text) { processor.apvts.state.setProperty (orderKey, text, nullptr); }

    /** Every rack sits in the column of its identifier's place in the expected order. */
    void expectColumns (const std::vector<int>& expected) const
    {
        // The order is checked first, then each rack's bounds and its slot in getRacks.
        ASSERT_EQ (orderer->getOrder(), expected);

        for (size_t slot = 0; slot < expected.size(); ++slot)
        {
            SCOPED_TRACE ("slot " + std::to_string (slot));
            auto* rack = orderer->rackFor (expected[slot]);
            ASSERT_NE (rack, nullptr);
            // The column for slot n starts at n × 210. Slot 3, for example, starts at x 630.
            EXPECT_EQ (rack->getBounds(), juce::Rectangle<int> ((int) slot * rackWidth, 0, rackWidth, 400));
            EXPECT_EQ (orderer->getRacks()[slot].get(), rack);
        }
    }

    test::ScopedPresetHome home;
    VentriskAudioProcessor processor;
    std::unique_ptr<Gui::FxChainOrderer> orderer;
};

TEST_F (ChainOrderer, DefaultOrderPutsFiveRacksSideBySide)
{
    build();

    expectColumns ({ 1, 2, 3, 4, 5 });
    const juce::StringArray names { "SamplePlayer", "BitCrusher", "Chorus", "Pumper", "Wow" };

    for (int identifier = 1; identifier <= 5; ++identifier)
        EXPECT_EQ (orderer->rackFor (identifier)->getRackName(), names[identifier - 1]);
}

TEST_F (ChainOrderer, DragTable)
{
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto right = juce::ModifierKeys::rightButtonModifier;

    struct Case
    {
        const char* name;
        int startSlot;
        std::vector<juce::Point<int>> moves;   // offsets from the press, one drag event each
        juce::ModifierKeys::Flags button;
        std::vector<const char*> writtenAfterEachMove;   // the order text after each event
        int writes;
    };

    // Offsets are measured in rack widths. 300 is about 1.4 widths and moves id 2 one place; 520
    // is about 2.5 widths and moves it two. 105 is exactly half a width and leaves it in place,
    // while 315 (1.5 widths) moves two. -630 is three columns left, so id 5 goes from slot 4 to
    // slot 1.
    const Case cases[] {
        { "right in small steps", 1, { { 300, 0 }, { 520, 0 } }, left, { "1,3,2,4,5", "1,3,4,2,5" }, 2 },
        { "right in one fast move", 1, { { 520, 0 } }, left, { "1,3,4,2,5" }, 1 },
        { "half a width does not move", 1, { { 105, 0 } }, left, { "1,2,3,4,5" }, 0 },
        { "one and a half widths move two", 1, { { 315, 0 } }, left, { "1,3,4,2,5" }, 1 },
        { "left over three columns", 4, { { -630, 0 } }, left, { "1,5,2,3,4" }, 1 },
        { "down counts four columns", 0, { { 0, 250 } }, left, { "2,3,4,5,1" }, 1 },
        { "far right stops at the last rack", 2, { { 5000, 0 } }, left, { "1,2,4,5,3" }, 1 },
        { "far left of the first stays", 0, { { -1000, 0 } }, left, { "1,2,3,4,5" }, 0 },
        { "there and back", 1, { { 300, 0 }, { 0, 0 } }, left, { "1,3,2,4,5", "1,2,3,4,5" }, 2 },
        { "right button moves nothing", 1, { { 300, 0 }, { 520, 0 } }, right, { "1,2,3,4,5", "1,2,3,4,5" }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the default order with a newly built orderer, so every rack starts
        // in its column.
        setOrderText ("1,2,3,4,5");
        build();
        // Made after build, so only the writes of the drag are counted.
        OrderWrites writes (processor.apvts.state);
        auto& rack = *orderer->getRacks()[(size_t) c.startSlot];
        const juce::ModifierKeys buttons (c.button);

        rack.mouseDown (mouseEvent (rack, {}, buttons, false));

        for (size_t i = 0; i < c.moves.size(); ++i)
        {
            rack.mouseDrag (mouseEvent (rack, c.moves[i], buttons, true));
            // The order is written while the drag goes on, after each move event, not only on
            // release.
            EXPECT_EQ (orderText(), c.writtenAfterEachMove[i]);

            // The racks not held already stand in their new columns.
            const auto expected = parse (c.writtenAfterEachMove[i]);
            for (size_t slot = 0; slot < expected.size(); ++slot)
            {
                // The held rack follows the mouse, so only the others are checked against their
                // columns.
                if (auto* other = orderer->rackFor (expected[slot]); other != &rack)
                {
                    EXPECT_EQ (other->getX(), (int) slot * rackWidth);
                }
            }
        }

        rack.mouseUp (mouseEvent (rack, c.moves.back(), buttons, true));

        EXPECT_EQ (writes.count, c.writes);
        EXPECT_FALSE (rack.isBeingDragged);
        // After release the held rack sits in its column as well.
        expectColumns (parse (c.writtenAfterEachMove.back()));
    }
}

TEST_F (ChainOrderer, ClickWithoutMovementWritesAndMovesNothing)
{
    build();
    OrderWrites writes (processor.apvts.state);
    auto& rack = *orderer->getRacks()[2];
    rack.setTopLeftPosition (400, 3);   // a layout would put it back

    rack.mouseDown (mouseEvent (rack, {}, juce::ModifierKeys::leftButtonModifier, false));
    rack.mouseUp (mouseEvent (rack, {}, juce::ModifierKeys::leftButtonModifier, false));

    EXPECT_EQ (writes.count, 0);
    // Neither a write nor a layout took place, so the rack stays where the test put it.
    EXPECT_EQ (rack.getPosition(), juce::Point<int> (400, 3));
}

TEST_F (ChainOrderer, DragReordersTheAudioChain)
{
    // Prepared so that processBlock can run and apply the order.
    processor.prepareToPlay (48000.0, 256);
    build();
    auto& rack = *orderer->getRacks()[0];
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    rack.mouseDown (mouseEvent (rack, {}, left, false));
    // Three widths right from slot 0 carry id 1 to slot 3, giving 2, 3, 4, 1, 5.
    rack.mouseDrag (mouseEvent (rack, { 3 * rackWidth, 0 }, left, true));
    rack.mouseUp (mouseEvent (rack, { 3 * rackWidth, 0 }, left, true));

    // The chain hears of the order on the message thread and applies it at the next block.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    juce::AudioBuffer<float> block (2, 256);
    block.clear();
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    EXPECT_EQ (processor.dspEngine->getOrder(), (std::vector<int> { 2, 3, 4, 1, 5 }));
    EXPECT_EQ (orderer->getOrder(), processor.dspEngine->getOrder());
}

TEST_F (ChainOrderer, RestoredOrderMovesTheSameRacks)
{
    build();
    // Kept to check that a restored order moves the same rack objects instead of building new
    // ones.
    std::vector<Gui::BaseRack*> before;
    for (int identifier = 1; identifier <= 5; ++identifier)
        before.push_back (orderer->rackFor (identifier));

    auto restored = processor.apvts.copyState();
    restored.setProperty (orderKey, "5,4,3,2,1", nullptr);
    processor.apvts.replaceState (restored);

    // Checked right after replaceState, with no dispatch loop, unlike the plain property change
    // below.
    expectColumns ({ 5, 4, 3, 2, 1 });
    for (int identifier = 1; identifier <= 5; ++identifier)
        EXPECT_EQ (orderer->rackFor (identifier), before[(size_t) identifier - 1]);

    // A plain change of the property, as a preset load or the host makes it, arrives asynchronously.
    setOrderText ("2,1,3,4,5");
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    expectColumns ({ 2, 1, 3, 4, 5 });
}

TEST_F (ChainOrderer, StoredOrdersThatAreNotFiveUnitsKeepRacksAndOrderAligned)
{
    struct Case { const char* stored; std::vector<int> racks; };
    // Unknown, duplicate and non-numeric entries are dropped. Units left out then follow in the
    // order they last ran, here 1 to 5. For example, "5,9,1" drops 9 and gives 5, 1, 2, 3, 4.
    const Case cases[] {
        { "1,1,2,3,4", { 1, 2, 3, 4, 5 } },
        { "1,2,3,4", { 1, 2, 3, 4, 5 } },
        { "5,9,1", { 5, 1, 2, 3, 4 } },
        { "0,-3,abc", { 1, 2, 3, 4, 5 } },
        { "", { 1, 2, 3, 4, 5 } },
        { "4,4,4,4,4,4,4", { 4, 1, 2, 3, 5 } },
        { "5,4,3,2,1,1,7", { 5, 4, 3, 2, 1 } },
    };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);

        // Stored before the editor opens, and arriving while it is open, give the same racks.
        setOrderText ("1,2,3,4,5");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the chain runs 1 to 5
        setOrderText (c.stored);
        // Here the text was stored before the editor opened.
        build();
        expectColumns (c.racks);

        setOrderText ("1,2,3,4,5");
        build();
        auto restored = processor.apvts.copyState();
        restored.setProperty (orderKey, c.stored, nullptr);
        // Here the same text arrives through replaceState while the editor is open.
        processor.apvts.replaceState (restored);
        expectColumns (c.racks);

        // Drags to far corners stay within the racks there are.
        for (const auto offset : { juce::Point<int> (5000, 5000), juce::Point<int> (-5000, -5000) })
        {
            // The last rack is dragged to both far corners, past every column.
            auto& rack = *orderer->getRacks().back();
            rack.mouseDown (mouseEvent (rack, {}, left, false));
            rack.mouseDrag (mouseEvent (rack, offset, left, true));
            rack.mouseUp (mouseEvent (rack, offset, left, true));
        }

        // Sorting checks that the order is still each of 1 to 5 exactly once, whatever the drags
        // did.
        auto sorted = orderer->getOrder();
        std::sort (sorted.begin(), sorted.end());
        EXPECT_EQ (sorted, (std::vector<int> { 1, 2, 3, 4, 5 }));
        EXPECT_EQ (orderer->getRacks().size(), 5u);
        expectColumns (orderer->getOrder());
    }
}

TEST_F (ChainOrderer, RacksShowTheOrderTheAudioRunsWhenAStoredOrderLeavesUnitsOut)
{
    // The units "3,1" leaves out keep the places they had among themselves.
    const std::vector<int> expected { 3, 1, 5, 4, 2 };
    processor.prepareToPlay (48000.0, 512);
    // Pumps messages so the engine hears of the latest text, then runs a block so the engine
    // applies it. Returns the order the engine now runs.
    const auto audioOrder = [this]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the engine hears of the text
        processor.processBlock (buffer, midi);
        return processor.dspEngine->getOrder();
    };

    // Covers both the editor reading the text when opened and the editor hearing of it while open.
    for (const bool openWhileChanged : { false, true })
    {
        SCOPED_TRACE (openWhileChanged ? "changed while the editor is open" : "editor opened afterwards");
        setOrderText ("1,2,3,4,5");
        ASSERT_EQ (audioOrder(), (std::vector<int> { 1, 2, 3, 4, 5 }));

        if (openWhileChanged)
            build();

        setOrderText ("5,4,3,2,1");
        // Lets the engine run 5, 4, 3, 2, 1 first. Units 5, 4 and 2, which "3,1" leaves out, then
        // keep that order after 3 and 1.
        audioOrder();
        setOrderText ("3,1");

        if (! openWhileChanged)
            build();

        EXPECT_EQ (audioOrder(), expected);
        // The racks must show the order the engine runs, not only the units the text named.
        expectColumns (expected);
    }

    processor.releaseResources();
}
} // namespace
