#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test but the
# exhaustive one (the linux workflow) and, side by side, the same for the
# Windows build under Wine; each half's log is in build-logs/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
source scripts/jobs.sh
source scripts/stages.sh
stage linux   - cmake --workflow --preset linux
stage windows - scripts/test-windows.sh
run_stages test
