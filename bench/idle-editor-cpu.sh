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

# One run: starts the Standalone at the scale, lets it settle, measures, stops it.
# Prints the share of one core in per cent.
one_run() {
    launch_idle_editor "$app" "$1" "$work/run-$1-$2"

    sleep 6   # start-up: fonts, images, the first paints
    local before after
    before="$(cpu_ticks "$idle_pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$idle_pid")"

    stop_idle_editor
    awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

echo "idle Standalone, default state, CPU time over ${seconds} s as % of one core (best of three)"
for scale in 1.0 2.0; do
    best=""
    runs=()
    for i in 1 2 3; do
        share="$(one_run "$scale" "$i")"
        runs+=("$share")
        if [[ -z "$best" ]] || awk -v a="$share" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best="$share"
        fi
    done
    printf "  scale %s: %s %%   (runs: %s)\n" "$scale" "$best" "${runs[*]}"
done
