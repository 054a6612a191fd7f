#!/usr/bin/env bash
# Builds the release configuration of the program and makes its Debian package, installing
# under /usr, and the package of its debug information (trellis-dbgsym_*.ddeb). Both land in
# <build>/package/ (build: $TRELLIS_PACKAGE_BUILD_DIR, else build-release/ beside build/). Like
# Debian's own packages the program is built optimised with debug information (RelWithDebInfo:
# -O2 -g), which the package ships stripped and the debug package keeps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLIS_PACKAGE_BUILD_DIR:-$root/build-release}
jobs=${TRELLIS_JOBS:-$(nproc)}
"$root/scripts/setup.sh"
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
# The program folder only: the tests and benchmarks are not part of the package.
cmake --build "$build" -j "$jobs" --target trellis_program
(cd "$build" && cpack -G DEB -B "$build/package")
ls -1 "$build"/package/*.deb "$build"/package/*.ddeb
