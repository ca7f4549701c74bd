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

# Expects the exit code (2 for a usage error, 1 for a failure while running),
# a one-line message on standard error and no output file.
expect_error() {
    local code="$1" what="$2"; shift 2
    rm -f "$work/out.wav"
    "$render" "$@" 2>"$work/err" >/dev/null
    local status=$?
    if [ "$status" -ne "$code" ]; then
        fail "$what: exited $status, expected $code ($(cat "$work/err"))"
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

# A long file shows progress on a terminal (here one made by script), unless
# --quiet; standard error sent to a file or a pipe gets no progress bar.
sox -n -r 44100 -c 1 "$work/long.wav" synth 8 sine 200 vol 0.1
script -qec "'$render' '$work/long.wav' '$work/long-out.wav'" /dev/null </dev/null >"$work/progress" 2>&1
grep -q "100%" "$work/progress" && pass "progress bar on a terminal" || fail "no progress bar on a terminal: $(cat "$work/progress")"
"$render" "$work/long.wav" "$work/long-out.wav" 2>"$work/progress"
! grep -q "rendering \[" "$work/progress" && grep -q "^wrote " "$work/progress" \
    && pass "no progress bar into a file" || fail "progress into a file: $(head -c 200 "$work/progress")"
script -qec "'$render' --quiet '$work/long.wav' '$work/long-out.wav'" /dev/null </dev/null >"$work/progress" 2>&1
[ ! -s "$work/progress" ] && pass "--quiet is silent" || fail "--quiet printed: $(cat "$work/progress")"

echo "not audio" >"$work/text.wav"
head -c 4000 /dev/urandom >"$work/garbage.state"
expect_error 1 "missing input" "$work/missing.wav" "$work/out.wav"
expect_error 1 "undecodable input" "$work/text.wav" "$work/out.wav"
expect_error 2 "unknown parameter id" --set noSuchParam=1 "$work/mono.wav" "$work/out.wav"
expect_error 2 "value not a number" --set inputGain=loud "$work/mono.wav" "$work/out.wav"
expect_error 2 "value out of range" --set inputGain=40 "$work/mono.wav" "$work/out.wav"
expect_error 1 "unreadable state file" --state "$work/garbage.state" "$work/mono.wav" "$work/out.wav"
expect_error 1 "missing state file" --state "$work/none.state" "$work/mono.wav" "$work/out.wav"
expect_error 2 "order with a repeated unit" --order 1,2,2,4,5 "$work/mono.wav" "$work/out.wav"
expect_error 2 "order with a unit missing" --order 2,1,3,4 "$work/mono.wav" "$work/out.wav"
expect_error 2 "order that is not numbers" --order 1,2,x,4,5 "$work/mono.wav" "$work/out.wav"
expect_error 1 "output folder missing" "$work/mono.wav" "$work/no/such/folder/out.wav"
expect_error 2 "value far out of range" --set inputGain=1e9 "$work/mono.wav" "$work/out.wav"
expect_error 2 "unknown option" --frobnicate "$work/mono.wav" "$work/out.wav"
expect_error 2 "seed that is not a whole number" --seed 1.5 "$work/mono.wav" "$work/out.wav"

# A truncated or header-only WAV is refused rather than padded with silence.
sox -n -r 48000 -b 16 -c 2 "$work/full.wav" synth 20 sine 440 vol 0.25
head -c 50000 "$work/full.wav" >"$work/truncated.wav"
head -c 44 "$work/full.wav" >"$work/header-only.wav"
expect_error 1 "truncated WAV" "$work/truncated.wav" "$work/out.wav"
grep -q "less audio than its header says" "$work/err" && pass "truncated WAV: says why" || fail "truncated WAV: $(cat "$work/err")"
expect_error 1 "header-only WAV" "$work/header-only.wav" "$work/out.wav"

# An output path that is a folder is refused, and the folder stays.
mkdir -p "$work/out.wav"
"$render" --quiet "$work/mono.wav" "$work/out.wav" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && [ -d "$work/out.wav" ] && grep -q "is a folder" "$work/err" \
    && pass "output folder refused" || fail "output folder: exit $status, $(cat "$work/err"), $(ls -ld "$work/out.wav")"
rmdir "$work/out.wav"

# The same seed renders the same file; wow and flutter's drift differs without it.
wow=(--quiet --set wowMix=1 --set wowDepth=0.8 --set wowDrift=1 --set wowVariance=1 --set flutterDepth=0.5)
"$render" "${wow[@]}" --seed 7 "$work/stereo.wav" "$work/seeded-a.wav"
"$render" "${wow[@]}" --seed 7 "$work/stereo.wav" "$work/seeded-b.wav"
"$render" "${wow[@]}" --seed 8 "$work/stereo.wav" "$work/seeded-c.wav"
cmp -s "$work/seeded-a.wav" "$work/seeded-b.wav" && ! cmp -s "$work/seeded-a.wav" "$work/seeded-c.wav" \
    && pass "--seed repeats a render bit for bit" || fail "--seed: the same seed differs or another seed matches"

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
"$render" --set inputGain=-3 --save-preset Quiet 2>"$work/saved"
grep -q "^saved preset \"Quiet\" to $bank/Quiet/Quiet.preset\$" "$work/saved" \
    && pass "--save-preset says where it wrote" || fail "--save-preset printed: $(cat "$work/saved")"
"$render" --set inputGain=-3 --save-preset Quiet 2>"$work/saved"
grep -q "^saved preset \"Quiet\" to $bank/Quiet/Quiet.preset (replaced" "$work/saved" \
    && pass "--save-preset says it replaced a preset" || fail "--save-preset over a preset printed: $(cat "$work/saved")"
printf 'Dusty Keys\t%s\nQuiet\t%s\n' "$dusty" "$bank/Quiet/Quiet.preset" >"$work/presets-expected"
"$render" --list-presets >"$work/presets"
cmp -s "$work/presets" "$work/presets-expected" && pass "--list-presets lists name and file" \
    || fail "--list-presets printed: $(cat "$work/presets")"

# --preset comes after --state and before --set.
output_has 'id="inputGain" value="6.0"' --preset "$dusty" --dump-state \
    && pass "--preset loads the preset" || fail "--preset did not load inputGain=6"
output_has 'id="inputGain" value="-3.0"' --state "$work/state.bin" --preset "$bank/Quiet/Quiet.preset" --dump-state \
    && pass "--preset overrides --state" || fail "--preset did not override the state"
output_has 'id="inputGain" value="6.0"' --preset "Dusty Keys" --dump-state \
    && pass "--preset takes a name from --list-presets" || fail "--preset did not load \"Dusty Keys\" by name"
expect_error 1 "preset name that is no preset" --preset "No Such Preset" "$work/mono.wav" "$work/out.wav"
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
expect_error 1 "missing preset file" --preset "$work/none.preset" "$work/mono.wav" "$work/out.wav"
expect_error 1 "preset file that is not XML" --preset "$work/text.preset" "$work/mono.wav" "$work/out.wav"
expect_error 1 "preset of another plug-in" --preset "$work/foreign.preset" "$work/mono.wav" "$work/out.wav"
expect_error 1 "state blob as a preset" --preset "$work/state.bin" "$work/mono.wav" "$work/out.wav"
expect_error 2 "--preset without a file" --preset
expect_error 2 "preset name of dots" --save-preset ".."
expect_error 2 "blank preset name" --save-preset "   "
expect_error 1 "preset that cannot be written" --save-preset Blocked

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

    "$render" --quiet --state "$work/textured.bin" "$work/stereo.wav" "$work/restored.wav" 2>"$work/warning"
    cmp -s "$work/restored.wav" "$work/plain.wav" && pass "a state naming a sample not in the sample folder plays without it" \
        || fail "a state naming a missing sample changed the sound"
    [ "$(wc -l <"$work/warning")" -eq 1 ] && grep -q "^ferrawn-render: warning: .*\"Crackle Loop\".*\"$samples\"" "$work/warning" \
        && pass "a missing sample is named with the folder searched" || fail "missing sample warning: $(cat "$work/warning")"

    mkdir -p "$samples/Vinyl" && cp "$work/Crackle Loop.wav" "$samples/Vinyl/"
    "$render" --quiet --state "$work/textured.bin" "$work/stereo.wav" "$work/restored.wav" 2>"$work/warning"
    [ ! -s "$work/warning" ] && pass "no warning when the sample is in the folder" || fail "warned: $(cat "$work/warning")"
    cmp -s "$work/restored.wav" "$work/textured.wav" && pass "a state brings its sample back from the sample folder" \
        || fail "the restored state did not play its sample from the first block"
else
    fail "--sample render failed"
fi
expect_error 1 "missing sample file" --sample "$work/none.wav" "$work/mono.wav" "$work/out.wav"
expect_error 1 "sample that is not audio" --sample "$work/text.wav" "$work/mono.wav" "$work/out.wav"
expect_error 2 "--sample without a file" --sample

echo "$failures failed"
[ "$failures" -eq 0 ]
