#!/usr/bin/env bash
# Configures and builds everything into build/ (the program folder is staged at build/stage/).
# TRELLIS_WERROR=ON makes every compiler warning an error (scripts/test.sh, which CI runs, sets
# it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLIS_BUILD_DIR:-$root/build}
jobs=${TRELLIS_JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Given, it is kept in the build folder's cache; not given, the cache's value stays.
[ -n "${TRELLIS_WERROR:-}" ] && options+=(-DTRELLIS_WERROR="$TRELLIS_WERROR")
cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
