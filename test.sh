#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
#   ./test.sh                          the normal build, all tests
#   ./test.sh --sanitize               an AddressSanitizer + UndefinedBehaviorSanitizer build, unit tests
#   ./test.sh --sanitize --libfuzzer   the same built with clang, whose fuzz targets run under libFuzzer
# CC=clang CXX=clang++ picks clang for any of them; each compiler and mode has a build folder
# of its own (build, build-clang, build-sanitize, build-sanitize-clang, build-sanitize-fuzz).
# Further arguments go to ctest (for example -R FlxMath or -L runtime).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
sanitize=0 libfuzzer=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --sanitize) sanitize=1 ;;
    --libfuzzer) libfuzzer=1 ;;
    *) break ;;
  esac
  shift
done
if ((libfuzzer)); then
  export CC=clang CXX=clang++
fi
dir=build type=RelWithDebInfo extra=() ctest_args=()
if ((sanitize)); then
  dir=build-sanitize type=Debug extra=(-DTUNEVALE_SANITIZE=ON)
  ctest_args=(-LE '^play$')
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tools/ubsan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
  # The software GL driver's shader-cache thread can still be writing when a test exits, and
  # the leak checker's stop-the-world pass then crashes; tests need no cache across runs.
  export MESA_SHADER_CACHE_DISABLE=true
  # For the same reason the software rasteriser draws on the calling thread: its worker threads
  # can be mid-wake when a test exits, and the leak checker's pass then crashes as well.
  export LP_NUM_THREADS=0
fi
if ((libfuzzer)); then
  dir+=-fuzz
  extra+=(-DTUNEVALE_LIBFUZZER=ON)
elif [[ "${CXX:-}" == *clang* ]]; then
  dir+=-clang
fi
# CMake takes the compilers from CC and CXX when it first configures a folder.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=$type "${extra[@]}" >/dev/null
cmake --build "$dir"
cd "$dir"
status=0
ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}" "$@" || status=$?
# What each fuzz target that ran got through: libFuzzer's last line ("Done N runs in T
# second(s)"), or the built-in driver's, and how many of the inputs got past the reader.
if [[ -f Testing/Temporary/LastTest.log ]]; then
  awk '/^[0-9]+\/[0-9]+ Test: fuzz_/ { name = $3 }
       /^[0-9]+\/[0-9]+ Test: / && $3 !~ /^fuzz_/ { name = "" }
       name != "" && (/^Done [0-9]+ runs/ || /inputs in .* without a crash/ || / of [0-9]+ inputs /) { print name ": " $0 }' \
    Testing/Temporary/LastTest.log
fi
exit $status
