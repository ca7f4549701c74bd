# Shared by the idle-editor scripts (sourced, not run): starts the Standalone
# with the default state under a private Xvfb, the editor at a given scale.
#
# The editor's settings file for all users lives in /var/.Ferrawn when that
# can be written (as root): the Standalone then runs in a mount namespace of
# its own with a temporary folder over /var/.Ferrawn, so the machine's file is
# neither read nor changed. Needs xvfb-run; as root also unshare and mount.

command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }

# launch_idle_editor APP SCALE RUN_DIR [WRAPPER...]
# Starts APP (through WRAPPER, e.g. valgrind, when given) with the editor at
# SCALE, keeping its files in RUN_DIR, and waits until it runs. Sets
# idle_pid (the program) and idle_runner (the Xvfb wrapper to wait for).
launch_idle_editor() {
    local app="$1" scale="$2" run="$3"
    shift 3
    mkdir -p "$run/home" "$run/settings"
    cat > "$run/settings/Ferrawn.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="sizeRatio" val="$scale"/>
</PROPERTIES>
XML
    cp "$run/settings/Ferrawn.settings" "$run/home/"

    local launch="exec $* \"$app\""
    if [[ -w /var ]]; then
        mkdir -p /var/.Ferrawn
        launch="mount --bind \"$run/settings\" /var/.Ferrawn && $launch"
        launch="exec unshare --mount --propagation private sh -c '$launch'"
    fi

    HOME="$run/home" xvfb-run -a -s "-screen 0 2400x1400x24" \
        sh -c "$launch & echo \$! > \"$run/pid\"; wait" >"$run/log" 2>&1 &
    idle_runner=$!

    # The shells before it exec the program (or valgrind) in the same process.
    idle_pid=""
    local exe
    for _ in $(seq 50); do
        [[ -s "$run/pid" ]] && idle_pid="$(cat "$run/pid")"
        exe="$(readlink "/proc/$idle_pid/exe" 2>/dev/null || true)"
        [[ -n "$idle_pid" ]] && [[ "$exe" == *Ferrawn || "$exe" == */valgrind/* ]] && return 0
        sleep 0.2
    done
    echo "the Standalone did not start" >&2
    cat "$run/log" >&2
    exit 1
}

# stop_idle_editor: ends the program started last and waits for its Xvfb.
stop_idle_editor() {
    kill "$idle_pid" 2>/dev/null || true
    wait "$idle_runner" 2>/dev/null || true
}
