# Compiles through ccache when it is installed. JUCE's core uses __DATE__ and
# __TIME__, so the cache has to ignore them; the base directory and the
# no-hash-dir setting let a clone in another folder reuse the same cache.
find_program(CCACHE_PROGRAM ccache)

if(CCACHE_PROGRAM)
    set(ferrawn_ccache_launcher
        ${CMAKE_COMMAND} -E env
            CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
            CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
            CCACHE_NOHASHDIR=true
            ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${ferrawn_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ferrawn_ccache_launcher})
    message(STATUS "Compiling through ccache: ${CCACHE_PROGRAM}")
endif()
