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

# Runs the renderer and greps its whole output afterwards: piping it into
# "grep -q" would end the renderer with SIGPIPE mid-write, which pipefail counts
# as a failure.
output_has() {
    local pattern="$1"; shift
    "$render" "$@" >"$work/output" 2>/dev/null && grep -q "$pattern" "$work/output"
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
"$render" --state "$work/ordered.bin" --order 5,4,3,2,1 --dump-state >"$work/reordered.xml" 2>"$work/reordered.err"
status=$?
grep -q 'processorOrder="5,4,3,2,1"' "$work/reordered.xml" && pass "--order overrides a loaded state" \
    || fail "--order did not override the loaded state (exit $status): $(grep -o 'processorOrder="[^"]*"' "$work/reordered.xml") $(cat "$work/reordered.err")"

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

# Presets live below Documents in the home folder: give them a fresh one.
export HOME="$work/home"
mkdir -p "$HOME"
bank="$HOME/Documents/Quillbrook/Presets/Ferrawn/Presets/User/Category 01"

"$render" --list-presets >"$work/presets" && [ ! -s "$work/presets" ] \
    && pass "--list-presets with no presets" || fail "--list-presets on an empty folder: $(cat "$work/presets")"

# --save-preset saves the state after rendering, unmodified and named.
"$render" --quiet --set inputGain=6 --save-preset "Dusty Keys" "$work/mono.wav" "$work/dusty.wav"
dusty="$bank/Dusty Keys/Dusty Keys.preset"
if [ -f "$dusty" ]; then
    grep -q 'id="inputGain" value="6.0"' "$dusty" && grep -q 'presetCurrentName="Dusty Keys"' "$dusty" \
        && grep -q 'modified="0"' "$dusty" && pass "--save-preset writes the state" \
        || fail "--save-preset wrote: $(grep -o -E 'presetCurrentName="[^"]*"|modified="[^"]*"|id="inputGain" value="[^"]*"' "$dusty")"
else
    fail "--save-preset wrote no $dusty"
fi
"$render" --set inputGain=-3 --save-preset Quiet
printf 'Dusty Keys\t%s\nQuiet\t%s\n' "$dusty" "$bank/Quiet/Quiet.preset" >"$work/presets-expected"
"$render" --list-presets >"$work/presets"
cmp -s "$work/presets" "$work/presets-expected" && pass "--list-presets lists name and file" \
    || fail "--list-presets printed: $(cat "$work/presets")"

# --preset comes after --state and before --set.
output_has 'id="inputGain" value="6.0"' --preset "$dusty" --dump-state \
    && pass "--preset loads the preset" || fail "--preset did not load inputGain=6"
output_has 'id="inputGain" value="-3.0"' --state "$work/state.bin" --preset "$bank/Quiet/Quiet.preset" --dump-state \
    && pass "--preset overrides --state" || fail "--preset did not override the state"
output_has 'id="inputGain" value="3.0"' --preset "$dusty" --set inputGain=3 --dump-state \
    && pass "--set overrides --preset" || fail "--set did not override the preset"
"$render" --quiet --preset "$dusty" "$work/mono.wav" "$work/preset-out.wav"
difference=$(awk -v a="$(rms_db "$work/preset-out.wav")" -v b="$(rms_db "$work/louder.wav")" 'BEGIN { print a - b }')
awk -v d="$difference" 'BEGIN { exit !(d > -0.01 && d < 0.01) }' && pass "a render with the preset sounds as with its settings" \
    || fail "preset render differs by $difference dB"

# A name that tries to leave the user bank is saved inside it.
"$render" --save-preset "../../escape" && [ -z "$(find "$HOME" -name '*escape*.preset' ! -path "$bank/*")" ] \
    && [ -n "$(find "$bank" -name '*escape*.preset')" ] && pass "escaping preset name stays in the user bank" \
    || fail "escaping name: $(find "$HOME" -name '*escape*')"

echo "not a preset" >"$work/text.preset"
echo '<OtherPlugin><PARAM id="inputGain" value="12.0"/></OtherPlugin>' >"$work/foreign.preset"
mkdir -p "$bank/Blocked/Blocked.preset" && touch "$bank/Blocked/Blocked.preset/inside"
expect_error "missing preset file" --preset "$work/none.preset" "$work/mono.wav" "$work/out.wav"
expect_error "preset file that is not XML" --preset "$work/text.preset" "$work/mono.wav" "$work/out.wav"
expect_error "preset of another plug-in" --preset "$work/foreign.preset" "$work/mono.wav" "$work/out.wav"
expect_error "state blob as a preset" --preset "$work/state.bin" "$work/mono.wav" "$work/out.wav"
expect_error "--preset without a file" --preset
expect_error "preset name of dots" --save-preset ".."
expect_error "blank preset name" --save-preset "   "
expect_error "preset that cannot be written" --save-preset Blocked

# --sample loads a texture sample as choosing it in the sample box does: it
# plays, and its name goes into the state, which brings it back from the
# sample folder in a later run.
samples="$HOME/Documents/Quillbrook/Presets/Ferrawn/Audio"
sox -n -r 44100 -b 16 -c 1 "$work/Crackle Loop.wav" synth 0.5 sine 3000 vol 0.5
texture=(--set samplePlayerMix=1 --set samplePlayerThreshold=-80 --set samplePlayerAttack=0
         --set samplePlayerDecay=0 --set samplePlayerSustain=1)
"$render" --quiet "${texture[@]}" "$work/stereo.wav" "$work/plain.wav"
if "$render" --quiet "${texture[@]}" --sample "$work/Crackle Loop.wav" --save-state "$work/textured.bin" \
        "$work/stereo.wav" "$work/textured.wav"; then
    difference=$(awk -v a="$(rms_db "$work/textured.wav")" -v b="$(rms_db "$work/plain.wav")" 'BEGIN { print a - b }')
    awk -v d="$difference" 'BEGIN { exit !(d > 2) }' && pass "--sample layers the sample" \
        || fail "--sample changed the level by $difference dB"
    output_has 'currentFileName="Crackle Loop"' --state "$work/textured.bin" --dump-state \
        && pass "--sample stores the sample's name" || fail "--sample did not store the name"

    "$render" --quiet --state "$work/textured.bin" "$work/stereo.wav" "$work/restored.wav"
    cmp -s "$work/restored.wav" "$work/plain.wav" && pass "a state naming a sample not in the sample folder plays without it" \
        || fail "a state naming a missing sample changed the sound"

    mkdir -p "$samples/Vinyl" && cp "$work/Crackle Loop.wav" "$samples/Vinyl/"
    "$render" --quiet --state "$work/textured.bin" "$work/stereo.wav" "$work/restored.wav"
    cmp -s "$work/restored.wav" "$work/textured.wav" && pass "a state brings its sample back from the sample folder" \
        || fail "the restored state did not play its sample from the first block"
else
    fail "--sample render failed"
fi
expect_error "missing sample file" --sample "$work/none.wav" "$work/mono.wav" "$work/out.wav"
expect_error "sample that is not audio" --sample "$work/text.wav" "$work/mono.wav" "$work/out.wav"
expect_error "--sample without a file" --sample

echo "$failures failed"
[ "$failures" -eq 0 ]
