# Nearly all of the time to compile one of our files goes into JUCE's headers:
# a file that includes juce_audio_processors spends some 6 s there however
# small it is, mostly instantiating the templates the headers use, which GCC
# redoes for every file (a precompiled header saves only the parsing). So the
# targets that compile our code compile their files in batches of eight, each
# batch one translation unit (CMake's unity build).
#
# JUCE's module files are built as they are. A file whose file-local names
# (in an anonymous namespace) are also used by another file of its target, or
# that sets up headers in its own way before JUCE's, is compiled on its own:
# list it below when a batch fails with a redefinition.
option(FERRAWN_UNITY_BUILD "Compile our files in batches, which is much faster from clean" ON)

file(GLOB ferrawn_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")

set(ferrawn_sources_compiled_alone
    bench/UnitBench.cpp
    dsp/FlutterProcess.cpp
    gui/WowRack.cpp
    tests/dsp/BitCrusherTest.cpp
    tests/dsp/ChorusProcessorTest.cpp
    tests/dsp/DspEngineTest.cpp
    tests/dsp/PumperTest.cpp
    tests/dsp/SamplePlayerTest.cpp
    tests/dsp/StereoExpanderTest.cpp
    tests/dsp/WaveShaperTest.cpp
    tests/presets/DialogDisplay.cpp
    tests/presets/SampleLoaderTest.cpp
    tests/validation/InputFuzzTest.cpp)
list(TRANSFORM ferrawn_sources_compiled_alone PREPEND "${CMAKE_SOURCE_DIR}/")

function(ferrawn_compile_in_batches target)
    if(NOT FERRAWN_UNITY_BUILD)
        return()
    endif()

    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)

    get_target_property(folder ${target} SOURCE_DIR)
    set_source_files_properties(${ferrawn_juce_module_sources} ${ferrawn_sources_compiled_alone}
        DIRECTORY "${folder}"
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
