#!/usr/bin/env bash
# Builds everything again with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run) and runs every test,
# the GUI tests and the bounded fuzz runs included, but the exhaustive one and
# the package test, which would only package the sanitized executables again
# (the sanitized workflow).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/jobs.sh
cmake --workflow --preset sanitized
