#!/usr/bin/env bash
# Installs the Debian packages Vespra needs (skipping those present), then configures and builds.
# Usage: [VESPRA_JOBS=n] scripts/setup.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6
  libswe-dev swe-basic-data swe-standard-data swetest
  libgtest-dev libgmock-dev libgif-dev libbenchmark-dev
  # The bench's instruction ceilings are checked under callgrind (bench.CeilingsHoldUnderCallgrind).
  valgrind
  fonts-liberation fonts-liberation2 fonts-dejavu-core
  # Where a family is neither shipped nor mapped, Qt falls back to Helvetica: without the URW
  # fonts that is DejaVu Sans on one machine and Nimbus Sans on another, and every measured
  # layout moves with it.
  fonts-urw-base35
  poppler-utils xvfb xauth x11-apps imagemagick xdotool openbox
  tzdata python3 iso-codes
)
. "$here/scripts/paquets.sh"
installer_paquets "${packages[@]}"

jobs="${VESPRA_JOBS:-$(nproc)}"
# Paths under the checkout are hashed relative to it, so any clone shares the compiler cache; the
# units compiled after a precompiled header (CMakeLists.txt) are cached too.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros
# VESPRA_BUILD_FLAGS replaces the build type's compile flags (CI builds without debug information,
# which no test reads and which costs a third of each library unit's compile). VESPRA_WERROR=ON
# (CI's) stops the build on a compiler warning.
werror="-DVESPRA_WERROR=${VESPRA_WERROR:-OFF}"
# VESPRA_UNITE_LOT (CI's 32) sets how many units compile together (CMakeLists.txt).
lot="-DVESPRA_UNITE_LOT=${VESPRA_UNITE_LOT:-8}"
if [ -n "${VESPRA_BUILD_FLAGS:-}" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" "$lot" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$VESPRA_BUILD_FLAGS" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$VESPRA_BUILD_FLAGS" >/dev/null
else
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" "$lot" >/dev/null
fi
cmake --build "$build" -j "$jobs"
