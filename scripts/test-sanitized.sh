#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder
# (build-san) and runs the whole suite there, ending with CTest's summary. The packages are those
# of scripts/setup.sh (CI runs it first). Usage: scripts/test-sanitized.sh [--coeur] [jobs]
#
# --coeur builds and runs only the core library's tests (no Qt). CI runs that: a whole sanitized
# build and suite from an empty compiler cache costs some 3,700 CPU-seconds on two cores, more
# than CI's whole budget; before a release, or after a change to a file reader or a window's
# lifetime, run the whole of it here.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESPRA_SAN_BUILD_DIR:-$here/build-san}"
coeur=false
if [ "${1:-}" = "--coeur" ]; then
  coeur=true
  shift
fi
jobs="${1:-$(nproc)}"

# CI runs this beside the ordinary build: unoptimised and without debug information, the sanitized
# compile costs a third of what -O1 costs (the instrumentation is what the optimiser works hardest
# on), far more than the tests lose by running slower; the reports still name each frame's
# function, and VESPRA_SAN_FLAGS="-O1 -g -DNDEBUG" gives file and line. Paths under the checkout are hashed
# relative to it, as in scripts/setup.sh, so any clone shares the cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros
flags="${VESPRA_SAN_FLAGS:--O0 -g0 -DNDEBUG}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESPRA_SANITIZE=ON \
      -DVESPRA_WERROR="${VESPRA_WERROR:-OFF}" -DVESPRA_UNITE_LOT="${VESPRA_UNITE_LOT:-8}" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" >/dev/null
if $coeur; then
  # The program's suites are listed for CTest by a target of their own, after the link.
  cmake --build "$build" -j "$jobs" --target vespra_core_tests_suites
else
  cmake --build "$build" -j "$jobs"
fi

rm -rf "$build/test-home"
export QT_QPA_PLATFORM=offscreen
# The leak checker's thread tracer reads the dynamic TLS blocks it saw allocated; a block a
# library freed and the loader reused is read at a stale address and the tracer dies at exit
# ("Tracer caught signal 11", after every test passed). Not following them costs only leaks held
# solely in a loaded library's thread-local storage.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Left out (labels of cmake/EtiquettesTests.cmake): the checks that regenerate the shipped data
# from their sources (outils, ressources), scripts over files already run by the ordinary suite,
# and the registry sweeps and source checks whose rules the ordinary suite holds (hors-sanitiseurs).
# Every window is still opened here, its computing buttons pressed and its pages printed, by the one
# sweep kept.
if $coeur; then
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -L '^core$' -LE '^hors-sanitiseurs$'
else
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" -LE '^(outils|ressources|hors-sanitiseurs)$'
fi
