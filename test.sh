#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
#   ./test.sh             the normal build, all tests
#   ./test.sh --sanitize  an AddressSanitizer + UndefinedBehaviorSanitizer build, unit tests
# Further arguments go to ctest (for example -R FlxMath or -L runtime).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
dir=build type=RelWithDebInfo extra=() ctest_args=()
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  dir=build-sanitize type=Debug extra=(-DTUNEVALE_SANITIZE=ON)
  ctest_args=(-LE '^play$')
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tools/ubsan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
  # The software GL driver's shader-cache thread can still be writing when a test exits, and
  # the leak checker's stop-the-world pass then crashes; tests need no cache across runs.
  export MESA_SHADER_CACHE_DISABLE=true
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=$type "${extra[@]}" >/dev/null
cmake --build "$dir"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}" "$@"
