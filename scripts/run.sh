#!/usr/bin/env bash
# Sets everything up and starts the program from the staged program folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${TRELLIS_BUILD_DIR:-$root/build}/stage/trellis"
