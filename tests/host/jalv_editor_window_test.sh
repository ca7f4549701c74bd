#!/usr/bin/env bash
# Opens the built LV2 bundle's editor in jalv.gtk3 (which embeds it through
# suil's X11 wrapper, as Ardour does) under a private X server and JACK dummy
# server, and checks, as a user would see it:
#   - the plug-in window names half the design size (533 x 264) as its least
#     size in WM_NORMAL_HINTS, so the host's window can be made that small;
#   - a drag of the editor's corner outward grows the host's window with it,
#     and the least size stays half the design size;
#   - a drag of the corner inward then leaves the editor at the dragged size
#     while the host keeps its larger window, and that size is what the
#     editor's settings file keeps.
#
# Usage: jalv_editor_window_test.sh <folder of the built Ferrawn.lv2> <plug-in URI>
#
# The editor writes its settings file; as root that would be the file all
# users share (/var/.Ferrawn), so as root everything here runs as the user
# nobody, whose settings go to a temporary home. Every process started here
# is stopped on every way out.
set -u

bundle_dir=${1:?usage: jalv_editor_window_test.sh <Ferrawn.lv2 folder> <plug-in URI>}
plugin_uri=${2:?usage: jalv_editor_window_test.sh <Ferrawn.lv2 folder> <plug-in URI>}

test_name=lv2-jalv-editor-window
required_tools=(jackd jack_wait jalv.gtk3 xvfb-run xwininfo xprop xdotool setpriv timeout)
source "$(dirname "$0")/jalv_test_setup.sh"

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/ferrawn-jalv-editor.XXXXXX") || fail "cannot create a temporary folder"
trap 'rm -rf "$work_dir"' EXIT
trap 'exit 1' INT TERM
mkdir -p "$work_dir/home"

as_runner=()
if [ "$(id -u)" -eq 0 ]; then
    # A copy of the bundle, so that a build folder nobody may not read (under
    # /root, say) does not matter.
    mkdir -p "$work_dir/lv2" && cp -r "$bundle_dir" "$work_dir/lv2/" || fail "cannot copy $bundle_dir"
    lv2_path="$work_dir/lv2"
    chown -R nobody:nogroup "$work_dir" || fail "cannot hand the temporary folder to the user nobody"
    chmod 755 "$work_dir"
    as_runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# Everything below runs inside the private X server, as the runner.
inner=$(cat <<'EOF'
set -u
work=$1; uri=$2
export HOME="$work/home"
export JACK_DEFAULT_SERVER="ferrawn-editor-$$" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
jalv_pid=""
stop() {
    for pid in $jalv_pid $jackd_pid; do
        kill -INT "$pid" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.3; done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap stop EXIT
say() { echo "$*" >>"$work/steps"; }
jack_wait -s "$JACK_DEFAULT_SERVER" -w -t 10 >/dev/null 2>&1 || { say "FAIL the JACK dummy server did not come up"; exit 1; }

jalv.gtk3 "$uri" >"$work/jalv.out" 2>"$work/jalv.err" &
jalv_pid=$!

# jalv's window is named after the plug-in; the editor's window is the
# deepest window inside it.
plugin_window() {
    local w=$host_window next
    while next=$(xwininfo -id "$w" -children | awk '/^ +0x[0-9a-f]+ / { print $1; exit }') && [ -n "$next" ]; do w=$next; done
    echo "$w"
}
size_of() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

host_window=""
for _ in $(seq 1 100); do
    host_window=$(xwininfo -root -tree 2>/dev/null | awk '/"Ferrawn": \("jalv.gtk3"/ { print $1; exit }')
    [ -n "$host_window" ] && [ "$(plugin_window)" != "$host_window" ] && [ "$(size_of "$(plugin_window)")" != "1x1" ] && break
    sleep 0.2
done
[ -n "$host_window" ] || { say "FAIL jalv.gtk3 showed no window"; exit 1; }
sleep 2
least_of() { xprop -id "$1" WM_NORMAL_HINTS | awk '/minimum size/ { print $5 "x" $7; exit }'; }
corner_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x + w - 5, y + h - 5 }'; }
drag() {   # from x y by dx dy, in ten steps, as a hand would
    xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.2
    for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $(($1 + $3 * i / 10)) $(($2 + $4 * i / 10)); sleep 0.1; done
    sleep 0.3; xdotool mouseup 1; sleep 1.5
}
report() {
    local plugin; plugin=$(plugin_window)
    say "$1 editor $(size_of "$plugin") least $(least_of "$plugin") host $(size_of "$host_window") host-least $(least_of "$host_window")"
}

report opened
drag $(corner_of "$(plugin_window)") 533 264
report grown
drag $(corner_of "$(plugin_window)") -400 -198
report shrunk
EOF
)

# jalv.gtk3 with the settings written on close: the editor is closed by an
# interrupt to jalv, as a user closing the window would.
timeout 90 "${as_runner[@]}" env LV2_PATH="$lv2_path" \
    xvfb-run -a -s "-screen 0 2400x1400x24" bash -c "$inner" inner "$work_dir" "$plugin_uri" \
    >"$work_dir/run.out" 2>"$work_dir/run.err"
status=$?

show_output() {
    echo "--- steps:" >&2; cat "$work_dir/steps" >&2 2>/dev/null
    echo "--- jalv.gtk3 standard error (last 20 lines):" >&2; tail -n 20 "$work_dir/jalv.err" >&2 2>/dev/null
    echo "--- run:" >&2; cat "$work_dir/run.out" "$work_dir/run.err" >&2 2>/dev/null
}

[ "$status" -ne 124 ] || { show_output; fail "the run did not end within 90 s"; }
grep -q '^FAIL' "$work_dir/steps" 2>/dev/null && { show_output; fail "$(grep '^FAIL' "$work_dir/steps" | head -n 1)"; }

# "<step> editor WxH least WxH host WxH host-least WxH"
field() { awk -v step="$1" -v name="$2" '$1 == step { for (i = 2; i < NF; ++i) if ($i == name) print $(i + 1) }' "$work_dir/steps"; }
width() { echo "${1%x*}"; }
height() { echo "${1#*x}"; }

for step in opened grown shrunk; do
    [ "$(field "$step" least)" = "533x264" ] \
        || { show_output; fail "$step: the editor's window names $(field "$step" least) as its least size, not 533x264"; }
    host_least=$(field "$step" host-least)
    [ "$(width "$host_least")" = 533 ] \
        || { show_output; fail "$step: jalv's window cannot be made narrower than $(width "$host_least"), not 533"; }
done

[ "$(field opened editor)" = "1066x528" ] || { show_output; fail "the editor opened at $(field opened editor), not 1066x528"; }

grown=$(field grown editor)
[ "$(width "$grown")" -ge 1590 ] && [ "$(width "$(field grown host)")" -ge "$(width "$grown")" ] \
    || { show_output; fail "a drag outward left the editor at $grown in a host window of $(field grown host)"; }

shrunk=$(field shrunk editor)
host_after=$(field shrunk host)
[ "$(width "$shrunk")" -le "$(( $(width "$grown") - 300 ))" ] \
    || { show_output; fail "a drag inward left the editor at $shrunk (it was $grown)"; }
[ "$(width "$host_after")" -ge "$(width "$grown")" ] \
    || { show_output; fail "jalv's window shrank to $host_after: the check needs a host that keeps it"; }

# The kept size: the editor's width over 1066, written when the editor closed.
settings="$work_dir/home/.Ferrawn/Ferrawn.settings"
kept=$(sed -n 's/.*name="sizeRatio" val="\([0-9.]*\)".*/\1/p' "$settings" 2>/dev/null)
expected=$(awk -v w="$(width "$shrunk")" 'BEGIN { printf "%.4f", w / 1066 }')
[ -n "$kept" ] && [ "$(awk -v k="$kept" 'BEGIN { printf "%.4f", k }')" = "$expected" ] \
    || { show_output; fail "the settings keep sizeRatio '$kept', not $expected"; }

echo "lv2-jalv-editor-window: $(tr '\n' ';' <"$work_dir/steps") kept sizeRatio $kept"
