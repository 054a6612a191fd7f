#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the core libraries (the code without a
# window: app, data, gameproc, sandbox, sound); any finding fails.
# Usage: tidy_check.sh [build folder holding compile_commands.json]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
pattern="$root/src/(app|data|gameproc|sandbox|sound)/.*\\.cpp$"
# run-clang-tidy's exit status does not say whether a check reported, and it colours its
# output: the findings are read from the text.
output=$("$tidy" -quiet -p "$build" -j "${TRELLIS_JOBS:-$(nproc)}" "$pattern" 2>&1 |
    sed 's/\x1b\[[0-9;]*m//g') || true
files=$(grep -c '^clang-tidy' <<<"$output" || true)
if grep -q -E ': (error|warning): ' <<<"$output"; then
    grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^clang-tidy' <<<"$output"
    echo "clang-tidy: findings above (checks in .clang-tidy)"
    exit 1
fi
if [ "$files" -eq 0 ]; then
    echo "clang-tidy ran on no file: is $build/compile_commands.json there?"
    exit 1
fi
echo "clang-tidy: $files files, no findings"
