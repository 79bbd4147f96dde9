#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   ./test.sh [ctest options]             the build in build/
#   ./test.sh --sanitize [ctest options]  the same tests built a second time
#       in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer;
#       any report fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
trovana_install_packages
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  shift
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  trovana_build build-sanitize \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/leak_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" "$@"
  exit
fi
trovana_build
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
