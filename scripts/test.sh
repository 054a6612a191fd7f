#!/usr/bin/env bash
# Sets everything up and runs every test: unit and widget tests offscreen, end-to-end tests
# under Xvfb, sound tests against a PulseAudio server with a null sink; then the unit and
# widget tests again in the checked build (address, leak and undefined-behaviour sanitizers,
# scripts/sanitize.sh). TRELLIS_SANITIZE=0 leaves the checked build out; arguments go to the
# first ctest run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLIS_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
# A warning fails the build here, as in CI.
TRELLIS_WERROR=${TRELLIS_WERROR:-ON} "$root/scripts/build.sh"
# shellcheck source=scripts/pulse.sh
source "$root/scripts/pulse.sh"
start_null_sound_server
status=0
(cd "$build" && ctest --output-on-failure -j "${TRELLIS_JOBS:-$(nproc)}" --timeout 600 "$@") ||
    status=$?
# Both runs report even when the first fails, so that one run shows every fault.
if [ "${TRELLIS_SANITIZE:-1}" != 0 ]; then
    "$root/scripts/sanitize.sh" || status=$?
fi
exit "$status"
