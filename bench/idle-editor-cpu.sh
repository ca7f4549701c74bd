#!/usr/bin/env bash
# CPU taken by an open, idle Standalone with the default state: the process's
# user and system time over 20 s, as a share of one core, best of three runs,
# with the editor at its design size and at twice that. Runs under a private
# Xvfb; the editor's scale is set through a settings file of the run's own.
#
#     bash bench/idle-editor-cpu.sh [BUILD_DIR] [SECONDS]
#
# The editor's settings file for all users lives in /var/.Ferrawn when that
# can be written (as root): the script then runs the Standalone in a mount
# namespace of its own with a temporary folder over /var/.Ferrawn, so the
# machine's file is neither read nor changed. Needs xvfb-run; as root also
# unshare and mount.
set -euo pipefail

build="${1:-build}"
seconds="${2:-20}"
app="$build/Ferrawn_artefacts/Release/Standalone/Ferrawn"
[[ -x "$app" ]] || { echo "no $app: build the Ferrawn_Standalone target first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }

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
    local scale="$1" run="$work/run-$1-$2"
    mkdir -p "$run/home" "$run/settings"
    cat > "$run/settings/Ferrawn.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="sizeRatio" val="$scale"/>
</PROPERTIES>
XML
    cp "$run/settings/Ferrawn.settings" "$run/home/"

    local launch="exec \"$app\""
    if [[ -w /var ]]; then
        mkdir -p /var/.Ferrawn
        launch="mount --bind \"$run/settings\" /var/.Ferrawn && $launch"
        launch="exec unshare --mount --propagation private sh -c '$launch'"
    fi

    HOME="$run/home" xvfb-run -a -s "-screen 0 2400x1400x24" \
        sh -c "$launch & echo \$! > \"$run/pid\"; wait" >"$run/log" 2>&1 &
    local runner=$!

    local pid=""
    for _ in $(seq 50); do
        [[ -s "$run/pid" ]] && pid="$(cat "$run/pid")"
        [[ -n "$pid" ]] && [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == *Ferrawn ]] && break
        sleep 0.2
    done
    [[ -n "$pid" ]] || { echo "the Standalone did not start" >&2; cat "$run/log" >&2; exit 1; }

    sleep 6   # start-up: fonts, images, the first paints
    local before after
    before="$(cpu_ticks "$pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$pid")"

    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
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
