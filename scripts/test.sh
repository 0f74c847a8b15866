#!/usr/bin/env bash
# Sets up, builds and runs every test, ending with CTest's summary.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESPRA_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
rm -rf "$build/test-home"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
