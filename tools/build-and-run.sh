#!/usr/bin/env bash
# Builds Ferrawn (Release), installs the VST3 and LV2 bundles into the user's
# plug-in folders and renders an audio file through it at default settings.
#
#   bash tools/build-and-run.sh [AUDIO_FILE]
#
# Without AUDIO_FILE it renders a short test signal that it makes itself.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Ferrawn_VST3 Ferrawn_LV2 Ferrawn_Standalone ferrawn-render

artefacts="$build/Ferrawn_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/Ferrawn.vst3" "$HOME/.lv2/Ferrawn.lv2"
cp -R "$artefacts/VST3/Ferrawn.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Ferrawn.lv2" "$HOME/.lv2/"
echo "Installed $HOME/.vst3/Ferrawn.vst3 and $HOME/.lv2/Ferrawn.lv2"
echo "Standalone application: $artefacts/Standalone/Ferrawn"

out="$root/out"
mkdir -p "$out"

if [ $# -ge 1 ]; then
    input=$(realpath "$1")
    name=$(basename "${input%.*}")
else
    # Four seconds of a tremolo fifth (220 Hz left, 330 Hz right), 48 kHz, 24 bit.
    input="$out/test-signal.wav"
    name="test-signal"
    sox -n -r 48000 -b 24 -c 2 "$input" synth 4 sine 220 sine 330 tremolo 3 40 vol 0.3 fade 0.05 4 0.3
    echo "Made a test signal: $input"
fi

output="$out/$name-ferrawn.wav"
"$build/tools/ferrawn-render" "$input" "$output"
echo "Rendered through Ferrawn at its default settings: $output"
