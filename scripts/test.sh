#!/usr/bin/env bash
# Sets everything up and runs every test: unit and widget tests offscreen, end-to-end tests
# under Xvfb, sound tests against a PulseAudio server with a null sink.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLIS_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# shellcheck source=scripts/pulse.sh
source "$root/scripts/pulse.sh"
start_null_sound_server
cd "$build"
ctest --output-on-failure -j "${TRELLIS_JOBS:-$(nproc)}" --timeout 600 "$@"
