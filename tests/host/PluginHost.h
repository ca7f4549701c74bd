#pragma once

// Loads the built Ferrawn bundles through JUCE's own hosting classes, the way
// a DAW would, and drives them block by block.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <ostream>

namespace HostTest
{
enum class PluginFormat
{
    vst3,
    lv2
};

juce::String toString (PluginFormat format);

/** Lets test failures name the format instead of printing its bytes. */
void PrintTo (PluginFormat format, std::ostream* stream);

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

/** One plug-in format's view of the built bundle. Instances it creates must
    be destroyed before it is. [message thread]
*/
class PluginHost
{
public:
    explicit PluginHost (PluginFormat format);
    ~PluginHost();

    /** Empty when the bundle was found and described; otherwise what went wrong. */
    juce::String getLoadError() const { return loadError; }

    /** A fresh instance, prepared for 48 kHz, 512-sample stereo blocks.
        Null (with the reason in 'error') when it cannot be created. */
    std::unique_ptr<juce::AudioPluginInstance> createPreparedInstance (juce::String& error);

    /** A fresh instance made for 48 kHz, 512-sample stereo blocks, as the
        format hands it over: its prepareToPlay not yet called. JUCE's LV2
        host makes the plug-in at that rate and block size already, and its
        prepareToPlay builds the plug-in anew and restores the state it had.
        Null (with the reason in 'error') when it cannot be created. */
    std::unique_ptr<juce::AudioPluginInstance> createUnpreparedInstance (juce::String& error);

    PluginFormat getFormat() const { return pluginFormat; }

private:
    PluginFormat pluginFormat;
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::PluginDescription> description;
    juce::String loadError;
};

/** The plug-in's parameter with the given Ferrawn id, or nullptr.

    VST3 hosts see JUCE's hash of the id as a number, LV2 hosts see the id
    appended to the plug-in's URI; both are worked out here from the plain id.
*/
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance,
                                              PluginFormat format,
                                              const juce::String& id);

/** The first few parameter ids the host shows, for failure messages. */
juce::String describeParameterIds (juce::AudioPluginInstance& instance, int maxCount);

/** True for the host-bypass control that JUCE's plug-in wrapper adds on its
    own (VST3: when the processor names no bypass parameter; LV2: always). It
    is JUCE's, not one of Ferrawn's parameters. */
bool isWrapperBypassParameter (const juce::AudioProcessorParameter& parameter, PluginFormat format);

/** A phase-continuous stereo sine, handed out block by block. */
class SineSource
{
public:
    SineSource (double frequencyHz, float peakAmplitude);

    /** Overwrites every channel of the buffer with the next stretch of the sine. */
    void fill (juce::AudioBuffer<float>& buffer);

private:
    double phaseIncrement;
    float amplitude;
    juce::int64 position = 0;
};

/** Runs 'numBlocks' full blocks of the source through the instance and
    returns everything that came out (channels x numBlocks * blockSize).
    'afterEachBlock', when given, runs after every block (a host's transport moving on). */
juce::AudioBuffer<float> process (juce::AudioPluginInstance& instance, SineSource& source, int numBlocks,
                                  const std::function<void()>& afterEachBlock = {});

/** Runs one block of silence, so that a host-side parameter change or a
    restored state reaches the plug-in (LV2 delivers both with the next block). */
void runOneSilentBlock (juce::AudioPluginInstance& instance);

/** The plug-in's own state (its parameter tree) as an LV2 host stores it, or an
    invalid tree when it cannot be read. LV2 only: the state is the host's Turtle
    text holding the plug-in's state blob in base64. */
juce::ValueTree lv2PluginState (juce::AudioPluginInstance& instance);

/** RMS over all channels of the last 'numSamples' samples of the buffer. */
double tailRms (const juce::AudioBuffer<float>& buffer, int numSamples);
} // namespace HostTest
