#!/usr/bin/env bash
# Fails, naming each place, when a C++ file of the project differs from what the pinned
# clang-format (the version scripts/setup.sh installs) makes of it. Fix with
#   clang-format-14 -i <file>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
cd "$root"
mapfile -t files < <(find src tests tools bench sdk games content fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' | sort)
"$format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted as $("$format" --version | head -n 1)"
