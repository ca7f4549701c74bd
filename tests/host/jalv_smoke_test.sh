#!/usr/bin/env bash
# Runs the built LV2 bundle in jalv, a plain LV2 host, under a private JACK
# dummy server, and checks that jalv lists Ferrawn's parameters, and that
# jalv's window (its own controls, under a private X server) hears every
# parameter's value from a fresh instance.
#
# Usage: jalv_smoke_test.sh <folder of the built Ferrawn.lv2> <plug-in URI>
#
# The JACK server gets a name of its own, so the test never talks to (or
# stops) a server someone else is running; both jackd and jalv are stopped
# on every way out.
set -u

bundle_dir=${1:?usage: jalv_smoke_test.sh <Ferrawn.lv2 folder> <plug-in URI>}
plugin_uri=${2:?usage: jalv_smoke_test.sh <Ferrawn.lv2 folder> <plug-in URI>}

# The plug-in's own parameter set.
expected_controls=140
required_controls=(inputGain outputGain masterBypass compBypass)

test_name=lv2-jalv-smoke
required_tools=(jackd jack_wait jalv jalv.gtk3 xvfb-run stdbuf timeout)
source "$(dirname "$0")/jalv_test_setup.sh"

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/ferrawn-jalv.XXXXXX") || fail "cannot create a temporary folder"
jackd_pid=""
jalv_pid=""

cleanup() {
    for pid in $jalv_pid $jackd_pid; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    rm -rf "$work_dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export JACK_DEFAULT_SERVER="ferrawn-smoke-$$"
export JACK_NO_START_SERVER=1        # jalv must use our server, never start another
export JACK_NO_AUDIO_RESERVATION=1   # the dummy driver needs no sound card

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 \
    >"$work_dir/jackd.log" 2>&1 &
jackd_pid=$!

if ! jack_wait -s "$JACK_DEFAULT_SERVER" -w -t 10 >/dev/null 2>&1; then
    cat "$work_dir/jackd.log" >&2
    fail "the JACK dummy server '$JACK_DEFAULT_SERVER' did not come up within 10 s"
fi

# jalv reads commands from standard input and quits when it closes. Holding
# it open for a second lets the plug-in run some blocks before jalv quits.
{ printf 'controls\n'; sleep 1; } \
    | LV2_PATH="$lv2_path" timeout 30 jalv "$plugin_uri" \
        >"$work_dir/jalv.out" 2>"$work_dir/jalv.err" &
jalv_pid=$!
wait "$jalv_pid"
jalv_status=$?
jalv_pid=""

show_jalv_output() {
    echo "--- jalv standard output:" >&2
    cat "$work_dir/jalv.out" >&2
    echo "--- jalv standard error:" >&2
    cat "$work_dir/jalv.err" >&2
}

if [ "$jalv_status" -eq 124 ]; then
    show_jalv_output
    fail "jalv did not quit within 30 s after its input closed"
fi
if [ "$jalv_status" -ne 0 ]; then
    show_jalv_output
    fail "jalv exited with status $jalv_status"
fi

grep -q "^Plugin: *$plugin_uri\$" "$work_dir/jalv.out" || { show_jalv_output; fail "jalv did not load $plugin_uri"; }

# 'controls' prints one "name = value" line per parameter (the first one
# after jalv's "> " prompt); jalv prefixes each id with the URI's last part.
sed -e 's/^\(> \)*//' "$work_dir/jalv.out" \
    | grep -E '^[^ ]+ = -?[0-9.]+$' \
    | cut -d' ' -f1 >"$work_dir/controls"

listed=$(wc -l <"$work_dir/controls")
if [ "$listed" -ne "$expected_controls" ]; then
    show_jalv_output
    fail "jalv listed $listed controls, expected $expected_controls"
fi

for id in "${required_controls[@]}"; do
    grep -Eq "(^|[_:])$id\$" "$work_dir/controls" \
        || { show_jalv_output; fail "jalv's controls do not include $id"; }
done

echo "lv2-jalv-smoke: jalv loaded $plugin_uri and listed $listed controls, including ${required_controls[*]}"

# A host's own controls learn a value only when the plug-in sends it (a
# patch:Set on its output port); jalv's console never shows what arrives, its
# window does, and --dump prints each message. The window runs for a few
# seconds, then is asked to quit as a user would (an interrupt).
LV2_PATH="$lv2_path" timeout 30 xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    stdbuf -oL jalv.gtk3 --generic-ui --dump "$1" &
    jalv_gtk=$!
    sleep 3
    kill -INT "$jalv_gtk"
    wait "$jalv_gtk"' sh "$plugin_uri" \
    >"$work_dir/jalv-gtk.out" 2>"$work_dir/jalv-gtk.err"
jalv_gtk_status=$?

show_jalv_gtk_output() {
    echo "--- jalv.gtk3 standard output (first 60 lines):" >&2
    head -n 60 "$work_dir/jalv-gtk.out" >&2
    echo "--- jalv.gtk3 standard error:" >&2
    cat "$work_dir/jalv-gtk.err" >&2
}

[ "$jalv_gtk_status" -ne 124 ] || { show_jalv_gtk_output; fail "jalv.gtk3 did not quit within 30 s"; }
grep -q "^Plugin: *$plugin_uri\$" "$work_dir/jalv-gtk.out" || { show_jalv_gtk_output; fail "jalv.gtk3 did not load $plugin_uri"; }

# The values a fresh instance holds are the defaults its description lists.
awk '/^plug:[A-Za-z0-9_]+$/ { id = substr($1, 6) }
     /^$/ { id = "" }
     id != "" && $1 == "lv2:default" { print id, $2 }' "$bundle_dir/dsp.ttl" | sort >"$work_dir/defaults"

# The last value jalv heard for each parameter.
awk -v prefix="<$plugin_uri:" '
     $1 == "patch:property" && index($2, prefix) == 1 { id = substr($2, length(prefix) + 1); sub(/>$/, "", id) }
     $1 == "patch:value" && id != "" { value = $2; gsub(/"|\^\^.*/, "", value); heard[id] = value; id = "" }
     END { for (id in heard) print id, heard[id] }' "$work_dir/jalv-gtk.out" | sort >"$work_dir/heard"

unheard=$(join -v 1 "$work_dir/defaults" "$work_dir/heard" | cut -d' ' -f1 | tr '\n' ' ')
wrong=$(join "$work_dir/defaults" "$work_dir/heard" \
    | awk '{ d = $2 - $3; if (d < 0) d = -d; if (d > 1e-4 * (1 + ($2 < 0 ? -$2 : $2))) printf "%s (heard %s, holds %s) ", $1, $3, $2 }')
heard=$(wc -l <"$work_dir/heard")

if [ -n "$unheard" ] || [ -n "$wrong" ] || [ "$heard" -ne "$expected_controls" ]; then
    show_jalv_gtk_output
    [ -z "$unheard" ] || echo "never heard: $unheard" >&2
    [ -z "$wrong" ] || echo "heard other values than the defaults: $wrong" >&2
    fail "jalv.gtk3 heard $heard of the $expected_controls parameters' values"
fi

echo "lv2-jalv-smoke: jalv.gtk3 heard all $heard parameters' values, each the value the plug-in holds"
