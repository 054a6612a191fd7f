#!/usr/bin/env bash
# Makes the Debian package of a built tree (its component "program", as scripts/package.sh does)
# into a temporary folder and checks it: lintian reports no error and no warning on the package
# or its debug package, the launcher in /usr/games reaches the program, and every program and
# library in the package has its debug information in the debug package under its build id.
# Usage: package_check.sh <build folder>
set -euo pipefail
build=$(cd "${1:?usage: package_check.sh <build folder>}" && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/trellis-package-check.XXXXXX")
trap 'rm -rf "$out"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$out" -D CPACK_OUTPUT_FILE_PREFIX="$out") \
    >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(echo "$out"/trellis_*.deb)
ddeb=$(echo "$out"/trellis-dbgsym_*.ddeb)
if [ ! -f "$deb" ] || [ ! -f "$ddeb" ]; then
  echo "cpack made no package and debug package:" >&2
  cat "$out/cpack.log" >&2
  exit 1
fi

status=0
lintian --fail-on error,warning "$deb" "$ddeb" || { echo "lintian: the findings above" >&2; status=1; }

dpkg-deb -x "$deb" "$out/root"
dpkg-deb -x "$ddeb" "$out/root"
launcher=$out/root/usr/games/trellis
if [ ! -x "$launcher" ] || [ "$(readlink -f "$launcher")" != "$out/root/usr/lib/trellis/trellis" ]; then
  echo "usr/games/trellis does not lead to usr/lib/trellis/trellis" >&2
  status=1
fi
elves=0
while IFS= read -r -d '' file; do
  [ "$(od -An -tx1 -N4 "$file" | tr -d ' \n')" = 7f454c46 ] || continue
  elves=$((elves + 1))
  id=$(LC_ALL=C readelf -n "$file" | sed -n 's/^ *Build ID: *//p')
  debug="$out/root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  sections=$(LC_ALL=C readelf -S "$debug" 2>/dev/null || true)
  if [ -z "$id" ] || [[ $sections != *" .debug_info "* ]]; then
    echo "${file#"$out/root"}: no debug information under its build id '$id'" >&2
    status=1
  fi
done < <(find "$out/root/usr/lib/trellis" -type f -print0)
if [ "$elves" -eq 0 ]; then
  echo "no program or library found in usr/lib/trellis" >&2
  status=1
fi
exit "$status"
