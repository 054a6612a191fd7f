#!/usr/bin/env bash
# Builds the checked configuration (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer)
# into build-sanitize/ and runs the unit and widget tests under it. Reports that come from
# libraries outside this project are silenced only by the reviewed files in
# scripts/sanitizers/; every check stays on.
#   scripts/sanitize.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRELLIS_SANITIZE_DIR:-$root/build-sanitize}
jobs=${TRELLIS_JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRELLIS_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

supp="$root/scripts/sanitizers"
# Full stacks through the Qt libraries (built without frame pointers), so that a suppression
# names the frame it means.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:strict_init_order=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp:print_stacktrace=1:halt_on_error=1"
# The sound tests play through a null sink: the same server scripts/test.sh starts (kept when
# one runs), so that they run here too rather than skip.
# shellcheck source=scripts/pulse.sh
source "$root/scripts/pulse.sh"
start_null_sound_server
cd "$build"
# The fuzz corpora are replayed under the same checks by scripts/fuzz.sh (the fuzz build).
ctest --output-on-failure -j "$jobs" --timeout 900 -L "unit|widget" -E "^fuzz_replay_" "$@"
