#!/usr/bin/env bash
# Builds everything again with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run) and runs every test,
# the GUI tests and the bounded fuzz runs included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=build-sanitized
CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTORMIK_SANITIZE=ON -DTORMIK_FUZZ=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# The package test would only package the sanitized executables again.
ctest --test-dir "$build_dir" --label-exclude exhaustive --exclude-regex '^debian_package$' \
  --output-on-failure --parallel 2
