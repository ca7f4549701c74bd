/*
 * Finds the freshly built VST3 or LV2 bundle, makes sure the scan yields exactly one plug-in, and
 * keeps that one description for every instance made later. The PluginHost constructor does the
 * scan and records any failure in loadError. createUnpreparedInstance refuses to work without a
 * description and hands that same error on, while createPreparedInstance adds the prepareToPlay
 * call. The free helpers then work on those instances: findParameter and isWrapperBypassParameter
 * map plain ids to the ids each format's host shows. SineSource and process push a continuous sine
 * through block by block, and tailRms measures the settled level at the end.
 */
#include "PluginHost.h"

#include <cmath>

namespace HostTest
{
namespace
{
// The VST3 target's file lives in Ferrawn.vst3/Contents/<arch>-linux.
juce::File builtVst3Bundle()
{
    // Two steps up from the architecture folder is the .vst3 bundle root; describeVst3 then checks
    // it by its extension.
    return juce::File (FERRAWN_VST3_BINARY_DIR).getParentDirectory().getParentDirectory();
}

juce::File builtLv2Bundle()
{
    return juce::File (FERRAWN_LV2_BUNDLE_DIR);
}

// JUCE's LV2 host reads its system folders before ours and keeps the first
// bundle it meets for a URI, so an installed Ferrawn there would be tested
// instead of the one just built. Name it rather than test the wrong copy.
juce::String findShadowingLv2Install()
{
    // Only these four fixed folders are searched for a shadowing copy.
    const juce::StringArray systemFolders { "/usr/lib/lv2", "/usr/local/lib/lv2",
                                            "/usr/lib64/lv2", "/usr/local/lib64/lv2" };

    for (const auto& folderName : systemFolders)
    {
        const juce::File folder (folderName);
        if (! folder.isDirectory())
            continue;

        // The search is not recursive: only directories named *.lv2 directly inside each folder
        // are looked at.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.lv2", juce::File::findDirectories))
        {
            const auto manifest = entry.getFile().getChildFile ("manifest.ttl");
            // The URI is matched in angle brackets, the way Turtle writes it, as a plain substring
            // test rather than a parse of the manifest.
            if (manifest.existsAsFile() && manifest.loadFileAsString().contains ("<" FERRAWN_LV2_URI ">"))
                return entry.getFile().getFullPathName();
        }
    }

    // An empty result means no installed copy was found.
    return {};
}

void describeVst3 (juce::AudioPluginFormat& format, juce::OwnedArray<juce::PluginDescription>& found, juce::String& error)
{
    const auto bundle = builtVst3Bundle();

    // On failure `found` stays empty, and the constructor returns early because loadError is set.
    if (! bundle.isDirectory() || bundle.getFileExtension() != ".vst3")
    {
        error = "no VST3 bundle at " + bundle.getFullPathName();
        return;
    }

    // This may add any number of descriptions; the constructor accepts only exactly one.
    format.findAllTypesForFile (found, bundle.getFullPathName());
}

void describeLv2 (juce::AudioPluginFormat& format, juce::OwnedArray<juce::PluginDescription>& found, juce::String& error)
{
    const auto bundle = builtLv2Bundle();

    if (! bundle.getChildFile ("manifest.ttl").existsAsFile())
    {
        error = "no LV2 bundle (manifest.ttl) at " + bundle.getFullPathName();
        return;
    }

    // This check runs before the search, so a shadowing install is reported by name instead of
    // being loaded silently.
    if (const auto installed = findShadowingLv2Install(); installed.isNotEmpty())
    {
        error = "an installed copy at " + installed + " would be loaded instead of the built bundle; remove it to run these tests";
        return;
    }

    // LV2 finds plug-ins by URI inside the folders it searches, so the search
    // path is the folder holding the bundle.
    const auto uris = format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);

    // The LV2 format reports plug-ins by their URIs, so the built plug-in must appear in this
    // list.
    if (! uris.contains (FERRAWN_LV2_URI))
    {
        error = "the LV2 search of " + bundle.getParentDirectory().getFullPathName() + " did not list " FERRAWN_LV2_URI;
        return;
    }

    // For LV2 the "file" handed over is the URI, not a path.
    format.findAllTypesForFile (found, FERRAWN_LV2_URI);
}
} // namespace

//==============================================================================
juce::String toString (PluginFormat format)
{
    // Any value other than vst3 is named LV2.
    return format == PluginFormat::vst3 ? "VST3" : "LV2";
}

void PrintTo (PluginFormat format, std::ostream* stream)
{
    *stream << toString (format);
}

PluginHost::PluginHost (PluginFormat formatToUse) : pluginFormat (formatToUse)
{
    juce::OwnedArray<juce::PluginDescription> found;

    // The format object is kept as a member because createUnpreparedInstance needs it for every
    // later instance.
    if (pluginFormat == PluginFormat::vst3)
    {
        format = std::make_unique<juce::VST3PluginFormat>();
        describeVst3 (*format, found, loadError);
    }
    else
    {
        format = std::make_unique<juce::LV2PluginFormat>();
        describeLv2 (*format, found, loadError);
    }

    if (loadError.isNotEmpty())
        return;

    // Zero or several matches both fail. For example, two matches give "VST3 scan found 2
    // plug-ins, expected exactly one".
    if (found.size() != 1)
    {
        loadError = toString (pluginFormat) + " scan found " + juce::String (found.size()) + " plug-ins, expected exactly one";
        return;
    }

    // The description is copied out because `found` owns its entries and is destroyed when the
    // constructor returns.
    description = std::make_unique<juce::PluginDescription> (*found.getFirst());
}

PluginHost::~PluginHost() = default;

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createPreparedInstance (juce::String& error)
{
    auto instance = createUnpreparedInstance (error);

    // prepareToPlay runs only on a successful creation; a null instance is returned with the error
    // already set.
    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createUnpreparedInstance (juce::String& error)
{
    // A null description means the constructor failed, so its loadError becomes the caller's
    // error.
    if (description == nullptr)
    {
        error = loadError;
        return {};
    }

    auto instance = format->createInstanceFromDescription (*description, sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        // A failure can leave error empty; this message makes sure the caller's failure output is
        // never blank.
        if (error.isEmpty())
            error = "createInstanceFromDescription returned nothing";
        return {};
    }

    // All buses are switched on before the rate and block size are set, so the instance reports
    // its full channel count.
    instance->enableAllBuses();
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    return instance;
}

//==============================================================================
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance,
                                              PluginFormat format,
                                              const juce::String& id)
{
    juce::String hostId;

    if (format == PluginFormat::vst3)
    {
        // The VST3 wrapper numbers a parameter by the hash of its id, with the
        // top bit cleared for hosts that dislike negative numbers.
        auto hash = static_cast<juce::uint32> (id.hashCode());
        // Bit 31 is cleared and the result is written in decimal. For example, a hash of
        // 0x80000005 becomes 5, matched as "5".
        hash &= ~(static_cast<juce::uint32> (1) << 31);
        hostId = juce::String (hash);
    }
    else
    {
        // The LV2 wrapper publishes each parameter as <plug-in URI>:<id>; JUCE's
        // LV2 host marks parameters it knows by that designation with "des:".
        hostId = "des:" + juce::String (FERRAWN_LV2_URI) + ":" + id;
    }

    // Only hosted parameters carry an id; the first one whose id matches is returned.
    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == hostId)
                return parameter;

    return nullptr;
}

juce::String describeParameterIds (juce::AudioPluginInstance& instance, int maxCount)
{
    juce::StringArray ids;

    for (auto* parameter : instance.getParameters())
    {
        // The check comes before adding, so at most maxCount ids are listed. Parameters that are
        // not hosted are skipped and do not count.
        if (ids.size() == maxCount)
            break;

        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            ids.add ("\"" + hosted->getParameterID() + "\" (" + parameter->getName (100) + ")");
    }

    return ids.joinIntoString (", ");
}

bool isWrapperBypassParameter (const juce::AudioProcessorParameter& parameter, PluginFormat format)
{
    const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    // A parameter without a hosted id is never treated as the wrapper's bypass.
    if (hosted == nullptr)
        return false;

    // VST3: the wrapper's own bypass keeps VST3's historical number, 'byps'.
    // LV2: every JUCE plug-in has an "enabled" control port, which JUCE's
    // host shows as a parameter named "Bypass".
    constexpr juce::uint32 vst3WrapperBypassId = 0x62797073;

    // The VST3 constant is compared in its decimal string form, the same form findParameter
    // builds.
    return format == PluginFormat::vst3 ? hosted->getParameterID() == juce::String (vst3WrapperBypassId)
                                        : hosted->getParameterID() == "sym:enabled";
}

//==============================================================================
SineSource::SineSource (double frequencyHz, float peakAmplitude)
    : phaseIncrement (juce::MathConstants<double>::twoPi * frequencyHz / sampleRate),
      amplitude (peakAmplitude)
{
}

void SineSource::fill (juce::AudioBuffer<float>& buffer)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // The phase comes from the absolute sample position, not from a running sum, so the sine
        // stays continuous across blocks and the phase does not drift.
        const auto value = amplitude * (float) std::sin (phaseIncrement * (double) (position + i));

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, value);
    }

    // Advancing the position makes the next call carry on where this one stopped.
    position += buffer.getNumSamples();
}

juce::AudioBuffer<float> process (juce::AudioPluginInstance& instance, SineSource& source, int numBlocks,
                                  const std::function<void()>& afterEachBlock)
{
    // The output holds every block back to back. For example, 48 blocks of 512 samples give 24576
    // frames.
    juce::AudioBuffer<float> output (numChannels, numBlocks * blockSize);
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        // The same block is reused; fill overwrites every sample, so the previous block's output
        // cannot leak into the next one.
        source.fill (block);
        instance.processBlock (block, midi);
        // The MIDI buffer is cleared so anything the plug-in wrote into it is not fed back on the
        // next block.
        midi.clear();

        // The callback runs after processing but before the block is copied out.
        if (afterEachBlock)
            afterEachBlock();

        for (int channel = 0; channel < numChannels; ++channel)
            output.copyFrom (channel, b * blockSize, block, channel, 0, blockSize);
    }

    return output;
}

void runOneSilentBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;
    // Clearing makes sure the block is truly silent before it is processed.
    block.clear();
    instance.processBlock (block, midi);
}

juce::ValueTree lv2PluginState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    // JUCE's LV2 wrapper stores the blob as "<size>.<base64>" under its "StateString" key.
    const auto text = hostState.toString();
    // The key is found first, and then the text between the next pair of double quotes after it.
    const auto afterKey = text.fromFirstOccurrenceOf ("StateString", false, false);
    const auto encoded = afterKey.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);

    juce::MemoryBlock blob;
    // Missing text or invalid base64 gives an invalid tree rather than an exception.
    if (encoded.isEmpty() || ! blob.fromBase64Encoding (encoded))
        return {};

    return juce::ValueTree::readFromData (blob.getData(), blob.getSize());
}

double tailRms (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // numSamples must not exceed the buffer's length. For example, 24576 frames with 9600 measured
    // start at frame 14976.
    const auto start = buffer.getNumSamples() - numSamples;
    double sum = 0.0;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = start; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = (double) buffer.getSample (channel, i);
            sum += sample * sample;
        }

    // The mean is taken over every sample of every channel. A sine at -20 dBFS peak (0.1) measures
    // about 0.0707.
    return std::sqrt (sum / (double) (numSamples * buffer.getNumChannels()));
}
} // namespace HostTest
