#!/usr/bin/env bash
# Drives ferrawn-render from the command line as a user would: listing,
# rendering, state files and the errors a typo or a bad file must give.
set -uo pipefail

render="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Expects a non-zero exit, a one-line message on standard error and no output file.
expect_error() {
    local what="$1"; shift
    rm -f "$work/out.wav"
    if "$render" "$@" 2>"$work/err" >/dev/null; then
        fail "$what: exited 0"
    elif [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "^ferrawn-render: error: " "$work/err"; then
        fail "$what: expected one error line, got: $(cat "$work/err")"
    elif ls -a "$work" | grep -q -E '^\.?out[._]'; then
        fail "$what: left an output file behind"
    else
        pass "$what"
    fi
}

rms_db() { sox "$1" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }

sox -n -r 44100 -b 24 -c 1 "$work/mono.wav" synth 3 sine 1000 vol 0.25
sox -n -r 48000 -b 16 -c 2 "$work/stereo.wav" synth 2 sine 440 vol 0.25

# Listing: 140 rows of five tab-separated fields.
"$render" --list-params >"$work/params"
rows=$(wc -l <"$work/params")
fields=$(awk -F'\t' '{ print NF }' "$work/params" | sort -u)
[ "$rows" -eq 140 ] && [ "$fields" = "5" ] && pass "140 parameters listed" || fail "listed $rows rows with $fields fields"
grep -q "^inputGain	Input Gain	-12	12	0$" "$work/params" && pass "inputGain row" || fail "inputGain row: $(grep ^inputGain "$work/params")"

# Rendering keeps rate, bit depth, channels and length.
for input in mono stereo; do
    if "$render" --quiet "$work/$input.wav" "$work/$input-out.wav"; then
        same=1
        for flag in -r -b -c -s; do
            [ "$(sox --i $flag "$work/$input.wav")" = "$(sox --i $flag "$work/$input-out.wav")" ] || same=0
        done
        [ $same -eq 1 ] && pass "$input render keeps its format" || fail "$input render changed the format"
    else
        fail "$input render failed"
    fi
done

# inputGain=6 lifts the level by 6 dB.
"$render" --quiet --set inputGain=6 "$work/mono.wav" "$work/louder.wav"
difference=$(awk -v a="$(rms_db "$work/louder.wav")" -v b="$(rms_db "$work/mono-out.wav")" 'BEGIN { print a - b }')
awk -v d="$difference" 'BEGIN { exit !(d > 5.9 && d < 6.1) }' && pass "inputGain=6 gives +6 dB" || fail "inputGain=6 gave $difference dB"

# A state saved by one run restores in another.
"$render" --quiet --set inputGain=6 --set compBypass=0 --save-state "$work/state.bin" "$work/mono.wav" "$work/saved.wav"
"$render" --state "$work/state.bin" --dump-state >"$work/state.xml"
grep -q 'id="inputGain" value="6.0"' "$work/state.xml" && grep -q 'id="compBypass" value="0.0"' "$work/state.xml" \
    && pass "state round trip" || fail "state did not round-trip: $(grep -E 'inputGain|compBypass' "$work/state.xml")"

# --order writes the chain order into the state that a render runs and saves.
if "$render" --quiet --order 2,1,3,4,5 --save-state "$work/ordered.bin" "$work/stereo.wav" "$work/ordered.wav"; then
    "$render" --state "$work/ordered.bin" --dump-state >"$work/ordered.xml"
    grep -q 'processorOrder="2,1,3,4,5"' "$work/ordered.xml" \
        && pass "--order render saves its order" || fail "--order not saved: $(grep -o 'processorOrder="[^"]*"' "$work/ordered.xml")"
else
    fail "--order 2,1,3,4,5 render failed"
fi
"$render" --state "$work/ordered.bin" --order 5,4,3,2,1 --dump-state | grep -q 'processorOrder="5,4,3,2,1"' \
    && pass "--order overrides a loaded state" || fail "--order did not override the loaded state"

# A long file shows progress unless --quiet.
sox -n -r 44100 -c 1 "$work/long.wav" synth 8 sine 200 vol 0.1
"$render" "$work/long.wav" "$work/long-out.wav" 2>"$work/progress"
grep -q "100%" "$work/progress" && pass "progress bar" || fail "no progress bar"
"$render" --quiet "$work/long.wav" "$work/long-out.wav" 2>"$work/progress"
[ ! -s "$work/progress" ] && pass "--quiet is silent" || fail "--quiet printed: $(cat "$work/progress")"

echo "not audio" >"$work/text.wav"
head -c 4000 /dev/urandom >"$work/garbage.state"
expect_error "missing input" "$work/missing.wav" "$work/out.wav"
expect_error "undecodable input" "$work/text.wav" "$work/out.wav"
expect_error "unknown parameter id" --set noSuchParam=1 "$work/mono.wav" "$work/out.wav"
expect_error "value not a number" --set inputGain=loud "$work/mono.wav" "$work/out.wav"
expect_error "value out of range" --set inputGain=40 "$work/mono.wav" "$work/out.wav"
expect_error "unreadable state file" --state "$work/garbage.state" "$work/mono.wav" "$work/out.wav"
expect_error "missing state file" --state "$work/none.state" "$work/mono.wav" "$work/out.wav"
expect_error "order with a repeated unit" --order 1,2,2,4,5 "$work/mono.wav" "$work/out.wav"
expect_error "order with a unit missing" --order 2,1,3,4 "$work/mono.wav" "$work/out.wav"
expect_error "order that is not numbers" --order 1,2,x,4,5 "$work/mono.wav" "$work/out.wav"
expect_error "output folder missing" "$work/mono.wav" "$work/no/such/folder/out.wav"

echo "$failures failed"
[ "$failures" -eq 0 ]
