# Nearly all of the time to compile one of our files goes into JUCE's headers:
# a file that includes juce_audio_processors spends some 6 s there however
# small it is, mostly instantiating the templates the headers use, which GCC
# redoes for every file (a precompiled header saves only the parsing). So the
# targets that compile our code compile their files in batches of eight, each
# batch one translation unit (CMake's unity build).
#
# JUCE's module files are built as they are. All the files of a target share
# their batches' anonymous namespaces, so a file-local name must not be used
# by another file of its target for something else: constants that several
# files need live in one header (dsp/DspConstants.h for the DSP's), and a
# file-local helper gets a name of its own. Every target's files compile as
# one translation unit, so any batching works.
#
# A file is compiled on its own only for a reason a name cannot mend, given
# beside it.
option(FERRAWN_UNITY_BUILD "Compile our files in batches, which is much faster from clean" ON)

file(GLOB ferrawn_juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")

set(ferrawn_sources_compiled_alone
    # Asks JUCE for its X11 declarations before JUCE's headers are first read.
    tests/presets/DialogDisplay.cpp
    gui/HostWindowHints.cpp)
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
