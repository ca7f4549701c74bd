#!/usr/bin/env bash
# Redraws every picture of the editor into resources/ with the art generator,
# and refreshes the typeface and its licence from Debian's fonts-dejavu-core.
# Usage: bash tools/generate-art.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"

cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$root/resources/DejaVuSans-Bold.ttf"
cp /usr/share/doc/fonts-dejavu-core/copyright "$root/resources/DejaVuSans-Bold.LICENSE.txt"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ferrawn-art
"$build/tools/ferrawn-art" "$root/resources"

# The pictures are embedded at build time: reconfigure so the next build re-encodes them.
cmake -S "$root" -B "$build" >/dev/null
