#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test with ctest;
# then builds again with AddressSanitizer and UndefinedBehaviorSanitizer, and
# JUCE's assertions logged, and runs the whole suite there, and with
# ThreadSanitizer for the tests that run several threads at once. Any test
# failure, sanitizer finding or JUCE assertion fails the run.
#
#   bash tools/run-tests.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
jobs=$(nproc)

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

(cd "$build" && ctest --output-on-failure -j "$jobs")

# The sanitizer builds leave out the host-loading tests and the benchmarks:
# they load the plug-in the normal build made. JUCE compiles once per folder.
sanitizer_build() {
    local folder=$1 options=$2
    shift 2
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release $options \
        -DFERRAWN_BUILD_HOST_TESTS=OFF -DFERRAWN_BUILD_BENCHMARKS=OFF
    cmake --build "$folder" --target "$@"
}

# Here JUCE's assertions are compiled in (NDEBUG and the optimisation stay):
# the test main fails the test during which one fires.
sanitizer_build "$root/build-asan" "-DFERRAWN_SANITIZE=address,undefined -DFERRAWN_JUCE_ASSERTIONS=ON" \
    ferrawn-tests ferrawn-render
(cd "$root/build-asan" &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")

# The tests that drive the processor from several threads at once: the
# audio thread, the message thread and host threads that set parameters and
# restore the state.
thread_tests='ThreadSafety\.|OnAnotherThread|FromAnotherThread|FromAHostThread|ItsThreadDrives|WhicheverThread|StateRestore\.|RestoredStateBringsItsOrder|OrdersWrittenWhileAudioRuns'
sanitizer_build "$root/build-tsan" "-DFERRAWN_SANITIZE=thread" ferrawn-tests
(cd "$root/build-tsan" &&
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --output-on-failure -j "$jobs" -R "$thread_tests")
