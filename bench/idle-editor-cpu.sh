#!/usr/bin/env bash
# CPU taken by an open, idle Standalone with the default state: the process's
# user and system time over 20 s, as a share of one core, best of three runs,
# with the editor at its design size and at twice that. Runs under a private
# Xvfb; the editor's scale is set through a settings file of the run's own
# (see idle-editor-launch.sh).
#
#     bash bench/idle-editor-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail

build="${1:-build}"
seconds="${2:-20}"
app="$build/Ferrawn_artefacts/Release/Standalone/Ferrawn"
[[ -x "$app" ]] || { echo "no $app: build the Ferrawn_Standalone target first" >&2; exit 1; }
source "$(dirname "$0")/idle-editor-launch.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ticks_per_second="$(getconf CLK_TCK)"

# User plus system time of a process, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Time the scheduler ran the process's threads, in nanoseconds: exact, where
# the clock ticks only sample which thread runs at each tick.
run_nanoseconds() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

# One run: starts the Standalone at the scale, lets it settle, measures, stops it.
# Prints the share of one core in per cent, by the clock ticks and by the
# scheduler's run time.
one_run() {
    launch_idle_editor "$app" "$1" "$work/run-$1-$2"

    sleep 6   # start-up: fonts, images, the first paints
    local before after ranBefore ranAfter
    before="$(cpu_ticks "$idle_pid")"
    ranBefore="$(run_nanoseconds "$idle_pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$idle_pid")"
    ranAfter="$(run_nanoseconds "$idle_pid")"

    stop_idle_editor
    awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
        -v ran="$((ranAfter - ranBefore))" \
        'BEGIN { printf "%.2f %.2f", 100 * t / hz / s, 100 * ran / 1e9 / s }'
}

# The smallest of the numbers given.
smallest() {
    printf "%s\n" "$@" | sort -g | head -1
}

echo "idle Standalone, default state, CPU time over ${seconds} s as % of one core (best of three);"
echo "by clock ticks (user + system) and by the scheduler's run time of all threads"
for scale in 1.0 2.0; do
    ticks=()
    ran=()
    for i in 1 2 3; do
        read -r share exact <<< "$(one_run "$scale" "$i")"
        ticks+=("$share")
        ran+=("$exact")
    done
    printf "  scale %s: %s %%   (runs: %s)   run time: %s %%   (runs: %s)\n" \
        "$scale" "$(smallest "${ticks[@]}")" "${ticks[*]}" "$(smallest "${ran[@]}")" "${ran[*]}"
done
