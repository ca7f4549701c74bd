#!/usr/bin/env bash
# Instructions per stereo frame of the whole processor at 48 kHz, every unit
# active at non-default settings (pumper synced to a playing host), counted by
# callgrind, which is stable on a busy machine where timings are not.
#
#     bash bench/callgrind-per-frame.sh [BUILD_DIR]
#
# Prints the cost at 64, 512 and 2048-sample blocks, then at 512 the cost with
# each unit bypassed in turn (the difference is that unit's share) and with
# all five bypassed. Needs valgrind and the ferrawn-frame-cost target.
set -euo pipefail

build="${1:-build}"
driver="$build/bench/ferrawn-frame-cost"
[[ -x "$driver" ]] || { echo "no $driver: build the ferrawn-frame-cost target first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Instructions per frame for one run: BLOCK_SIZE [BYPASSED_UNIT_ID ...]
per_frame() {
    local out="$work/callgrind.out"
    local frames
    frames="$(HOME="$work" valgrind --tool=callgrind --toggle-collect='*measuredRun*' \
                  --callgrind-out-file="$out" "$driver" "$@" 2>/dev/null | awk '/^frames/ { print $2 }')"
    local instructions
    instructions="$(awk '/^(summary|totals):/ { print $2; exit }' "$out")"
    awk -v i="$instructions" -v f="$frames" 'BEGIN { printf "%.0f", i / f }'
}

echo "whole processor, instructions per stereo frame"
declare -A cost
for block in 64 512 2048; do
    cost[$block]="$(per_frame "$block")"
    printf "  %5d-sample blocks: %s\n" "$block" "${cost[$block]}"
done
awk -v a="${cost[64]}" -v b="${cost[2048]}" 'BEGIN { printf "  64 against 2048: %.2fx\n", a / b }'

echo "at 512-sample blocks, each unit's share (whole minus the run with it bypassed)"
names=("" "sample player" "bit crusher" "reverb" "pumper" "wow and flutter")
for unit in 1 2 3 4 5; do
    without="$(per_frame 512 "$unit")"
    printf "  %-16s %6d\n" "${names[$unit]}" "$(( cost[512] - without ))"
done
printf "  %-16s %6s\n" "all bypassed" "$(per_frame 512 1 2 3 4 5)"
