#!/usr/bin/env bash
# Fuzzes one reader of outside data for a while: scripts/fuzz.sh <target> <seconds> [libFuzzer
# options...]. Targets: ini bundle wav skin_values skin_ini game_folder picture invoke_xml
# flash_request framework (see fuzz/).
#
# Builds the clang fuzz configuration (libFuzzer with address and undefined-behaviour checks)
# in build-fuzz/ (TRELLIS_FUZZ_BUILD_DIR chooses another folder) and runs the target on its
# corpus fuzz/corpus/<target>/ with fuzz/dict/<target>.dict when there is one. New inputs go to
# build-fuzz/corpus/<target>/, crashes to build-fuzz/crashes/<target>/; a crash that is fixed is
# kept as a reproducer in fuzz/corpus/<target>/, whose files the normal tests replay. To fold
# the new inputs into the committed corpus, minimised:
#   build-fuzz/fuzz/fuzz_<target> -merge=1 fuzz/corpus/<target> build-fuzz/corpus/<target>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if (($# < 2)); then
    echo "usage: scripts/fuzz.sh <target> <seconds> [libFuzzer options...]" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2
build=${TRELLIS_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$root/fuzz/corpus/$target
if [ ! -d "$corpus" ]; then
    echo "fuzz.sh: no target $target (no folder $corpus)" >&2
    exit 2
fi

"$root/scripts/setup.sh" fuzz
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTRELLIS_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz_$target" -j "${TRELLIS_JOBS:-$(nproc)}"

found=$build/corpus/$target
crashes=$build/crashes/$target
mkdir -p "$found" "$crashes"
options=(-max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=512
         -artifact_prefix="$crashes/" -print_final_stats=1)
[ -f "$root/fuzz/dict/$target.dict" ] && options+=(-dict="$root/fuzz/dict/$target.dict")
export QT_QPA_PLATFORM=offscreen
# Leaks are errors; those inside libraries that are not ours (fontconfig's caches, the X and GL
# client libraries) are silenced by the reviewed suppressions of the checked build.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/sanitizers/lsan.supp}
exec "$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$found" "$corpus"
