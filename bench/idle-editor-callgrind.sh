#!/usr/bin/env bash
# Instructions an open, idle Standalone with the default state runs per second,
# counted by callgrind over a stretch after start-up, with the editor at the
# given scale. Unlike the CPU time of idle-editor-cpu.sh the count hardly
# depends on what else the machine runs. Prints the rate and the functions
# with the largest inclusive counts, and keeps the profile for
# callgrind_annotate or kcachegrind.
#
#     bash bench/idle-editor-callgrind.sh [BUILD_DIR] [SCALE] [SECONDS] [OUT_FILE]
set -euo pipefail

build="${1:-build}"
scale="${2:-1.0}"
seconds="${3:-15}"
out="$(realpath -m "${4:-callgrind.idle-editor.out}")"
app="$build/Ferrawn_artefacts/Release/Standalone/Ferrawn"
[[ -x "$app" ]] || { echo "no $app: build the Ferrawn_Standalone target first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
source "$(dirname "$0")/idle-editor-launch.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

launch_idle_editor "$app" "$scale" "$work/run" \
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out.all"

# Counting starts with the instrumentation and ends with a dump, which
# writes "$out.all.1"; start-up and shut-down are left out.
sleep 30   # start-up under valgrind: fonts, images, the first paints
callgrind_control -i on "$idle_pid" >/dev/null
sleep "$seconds"
callgrind_control -d "$idle_pid" >/dev/null
stop_idle_editor
mv "$out.all.1" "$out"
rm -f "$out.all"

total="$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub (",", "", $1); print $1; exit }')"
echo "idle Standalone at scale $scale: $total instructions over $seconds s," \
     "$(awk -v t="$total" -v s="$seconds" 'BEGIN { printf "%.1f", t / s / 1e6 }') M per second"
callgrind_annotate --inclusive=yes "$out" 2>/dev/null | sed -n '/file:function/,$p' | head -40
echo "profile: $out"
