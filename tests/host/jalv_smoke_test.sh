#!/usr/bin/env bash
# Runs the built LV2 bundle in jalv, a plain LV2 host, under a private JACK
# dummy server, and checks that jalv lists Ferrawn's parameters.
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

fail() {
    echo "lv2-jalv-smoke: FAIL: $*" >&2
    exit 1
}

for tool in jackd jack_wait jalv timeout; do
    command -v "$tool" >/dev/null 2>&1 \
        || fail "'$tool' is not installed; run tools/install-deps.sh (packages jackd2 and jalv)"
done

[ -f "$bundle_dir/manifest.ttl" ] || fail "no LV2 bundle (manifest.ttl) in $bundle_dir; build the Ferrawn_LV2 target first"

# LV2 hosts search the folder that holds the bundle.
lv2_path=$(cd "$bundle_dir/.." && pwd) || fail "cannot enter the folder holding $bundle_dir"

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
