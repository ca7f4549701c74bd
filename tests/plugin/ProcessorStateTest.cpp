/*
 * Tests the processor's saved state and a few fixed processor facts. It checks the layout of a
 * fresh state blob, round trips between two instances, and that empty, random, truncated, foreign
 * or null blobs are refused. It also checks that non-finite stored values are dropped, which bus
 * layouts are accepted, the single program, and the sample folder made on construction. The local
 * helpers serve these tests: treeOf parses a blob back into a tree, allValues reads parameters in
 * plain units, and restore passes a blob to setStateInformation.
 */
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{
using test::stateOf;

juce::ValueTree treeOf (const juce::MemoryBlock& blob)
{
    // readFromData returns an invalid tree when the bytes don't parse, which the first test
    // asserts against before reading anything.
    return juce::ValueTree::readFromData (blob.getData(), blob.getSize());
}

/** Every parameter's value in its own units, as the state stores it. */
std::vector<float> allValues (VentriskAudioProcessor& processor)
{
    // Values follow the order of getParameters, so the vectors of two instances line up index by
    // index for comparison.
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (processor.apvts.getRawParameterValue (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID())->load());
    return values;
}

void restore (VentriskAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    // setStateInformation takes an int size, so the block size is narrowed here.
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}
} // namespace

TEST (ProcessorState, FreshBlobHoldsDefaultPropertiesAndOneParamChildPerParameter)
{
    VentriskAudioProcessor processor;
    const auto tree = treeOf (stateOf (processor));

    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), juce::String ("FerrawnParameters"));
    EXPECT_EQ (tree["currentFileName"].toString(), juce::String());
    EXPECT_EQ (tree["presetCurrentName"].toString(), juce::String());
    // A fresh instance stores the default processing order "1,2,3,4,5".
    EXPECT_EQ (tree["processorOrder"].toString(), juce::String ("1,2,3,4,5"));
    // The "modified" property is absent from a fresh state rather than stored as false.
    EXPECT_FALSE (tree.hasProperty ("modified"));

    std::set<juce::String> ids;
    for (const auto& child : tree)
    {
        EXPECT_EQ (child.getType().toString(), juce::String ("PARAM"));
        ids.insert (child["id"].toString());
    }
    // Counting distinct ids and children separately shows there are 140 children with no id
    // repeated.
    EXPECT_EQ (ids.size(), 140u);
    EXPECT_EQ (tree.getNumChildren(), 140);
}

TEST (ProcessorState, RoundTripRestoresEveryParameterAndProperty)
{
    VentriskAudioProcessor source;
    // A fixed seed makes the random parameter values the same on every run.
    juce::Random random (42);
    for (auto* p : source.getParameters())
        p->setValueNotifyingHost (random.nextFloat());
    source.apvts.state.setProperty ("currentFileName", "vinyl crackle", nullptr);
    source.apvts.state.setProperty ("presetCurrentName", "Dusty", nullptr);
    source.apvts.state.setProperty ("processorOrder", "5,4,3,2,1", nullptr);

    const auto blob = stateOf (source);
    VentriskAudioProcessor copy;
    restore (copy, blob);

    // Values are compared in plain units, so a rounding or snapping difference in restore would
    // show here.
    const auto expected = allValues (source);
    const auto restored = allValues (copy);
    ASSERT_EQ (restored.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (restored[i], expected[i]) << copy.getParameters()[(int) i]->getName (64);

    EXPECT_EQ (copy.apvts.state["currentFileName"].toString(), juce::String ("vinyl crackle"));
    EXPECT_EQ (copy.apvts.state["presetCurrentName"].toString(), juce::String ("Dusty"));
    EXPECT_EQ (copy.apvts.state["processorOrder"].toString(), juce::String ("5,4,3,2,1"));

    // Identical bytes on a second save show restore neither adds nor drops any property or child.
    EXPECT_EQ (stateOf (copy), blob) << "saving the restored state again gives the same bytes";
}

TEST (ProcessorState, BlobsThatAreNotOurStateLeaveTheInstanceUnchanged)
{
    VentriskAudioProcessor processor;
    // inputGain is moved off its default so a rejected blob that reset the instance would also
    // fail.
    test::setParameter (processor, "inputGain", 6.0f);
    const auto before = stateOf (processor);

    juce::MemoryBlock randomBytes (4096);
    juce::Random (7).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    // A third of a valid blob keeps the right header but breaks off mid-tree.
    juce::MemoryBlock truncated (before.getData(), before.getSize() / 3);

    juce::MemoryBlock foreign;
    {
        juce::ValueTree other ("OtherPluginState");
        // The foreign tree has a PARAM child laid out like ours, so only its root type marks it as
        // not our state.
        other.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "inputGain", nullptr).setProperty ("value", -12.0, nullptr), nullptr);
        juce::MemoryOutputStream stream (foreign, false);
        other.writeToStream (stream);
    }

    struct Case { const char* name; juce::MemoryBlock blob; };
    const Case cases[] { { "empty", {} }, { "random bytes", randomBytes }, { "truncated", truncated },
                         { "another plug-in's tree", foreign } };

    for (const auto& c : cases)
    {
        // All cases are applied to the same instance in turn, each compared with the state saved
        // before any of them.
        restore (processor, c.blob);
        EXPECT_EQ (stateOf (processor), before) << c.name;
        EXPECT_FLOAT_EQ (test::parameterValue (processor, "inputGain"), 6.0f) << c.name;
    }

    // A null pointer with a nonzero size must also be ignored.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (stateOf (processor), before) << "null data";
}

TEST (ProcessorState, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case { const char* name; Set input; Set output; bool accepted; };
    // Only matching mono or stereo input and output are accepted; mixed counts, surround and a
    // disabled input are refused.
    const Case cases[] {
        { "mono", Set::mono(), Set::mono(), true },
        { "stereo", Set::stereo(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), false },
        { "stereo in, mono out", Set::stereo(), Set::mono(), false },
        { "5.1", Set::create5point1(), Set::create5point1(), false },
        { "no input", Set::disabled(), Set::stereo(), false },
    };

    VentriskAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST (ProcessorState, HasOneUnnamedProgram)
{
    VentriskAudioProcessor processor;
    const auto before = stateOf (processor);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Out-of-range indices -1 and 99 must neither name a program nor change the current one.
    for (int index : { 0, 1, -1, 99 })
    {
        EXPECT_EQ (processor.getProgramName (index), juce::String());
        processor.setCurrentProgram (index);
    }

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Switching programs leaves the saved state byte for byte as before.
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_EQ (processor.getName(), juce::String ("Ferrawn"));
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
}

TEST (ProcessorState, CreatesTheSampleFolderInTheDocumentsFolder)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            .getChildFile ("Quillbrook/Presets/Ferrawn/Audio");
    // The folder is deleted first so the check proves the constructor creates it.
    folder.deleteRecursively();

    VentriskAudioProcessor processor;
    EXPECT_TRUE (folder.isDirectory());
}

TEST (ProcessorState, StoredValuesThatAreNotNumbersAreLeftOut)
{
    // A saved value of NaN or infinity would reach the units as a delay time
    // or a frequency; such a parameter keeps a usable value instead.
    VentriskAudioProcessor source;
    test::setParameter (source, "inputGain", 6.0f);
    // copyState gives a tree separate from the source; the edits below change only this copy.
    auto tree = source.apvts.copyState();
    // A ValueTree child is a handle to shared data, so setting a property through the copy changes
    // the tree itself.
    for (auto child : tree)
    {
        if (child["id"].toString() == "chorusRate")
            child.setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
        if (child["id"].toString() == "stereoCO")
            child.setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    }

    juce::MemoryBlock blob;
    {
        juce::MemoryOutputStream stream (blob, false);
        tree.writeToStream (stream);
    }

    // A prepared processor is needed so the block below can run after restoring.
    auto processor = test::preparedProcessor();
    restore (*processor, blob);
    EXPECT_FLOAT_EQ (test::parameterValue (*processor, "inputGain"), 6.0f) << "the finite values are restored";
    EXPECT_TRUE (std::isfinite (test::parameterValue (*processor, "chorusRate")));
    EXPECT_TRUE (std::isfinite (test::parameterValue (*processor, "stereoCO")));

    // Full chorus mix makes the restored chorus rate shape the output, so a non-finite rate would
    // reach the buffer.
    test::setParameter (*processor, "chorusMix", 1.0f);
    auto buffer = test::noise (8192, 2, 0.5f, 8);
    test::process (*processor, buffer);
    EXPECT_TRUE (test::isFinite (buffer));
}
