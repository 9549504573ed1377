#!/usr/bin/env bash
# Builds Quorlin and runs every test: the core, window and end-to-end tests and the Debian package's
# (built from build/dev by scripts/package.sh, checked by lintian and run unpacked); the core tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer; the store and progress tests built for Windows
# (MinGW-w64) under Wine, alone and with the import against ICU and PCRE2 built for Windows; the whole
# application for Windows, its window tests and both its packages under Wine; then a short run of every
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
mkdir -p build

# Compiled objects are kept by ccache across runs and checkouts (paths taken relative to the checkout), so
# a second run, or a fresh clone on the same machine, compiles only what changed.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
passed=0
failed=0

# Each part's wall time, said at the end so that a newcomer sees where the time goes.
timings=()
part_started=$(date +%s)
part_done() {
  local now
  now=$(date +%s)
  timings+=("$(printf '%-30s %4d:%02d' "$1" $(((now - part_started) / 60)) $(((now - part_started) % 60)))")
  part_started=$now
}

# Runs one ctest preset, under the wrapper command given after it if any, and adds its counts to the totals.
run_ctest() {
  local log=build/ctest-$1.log status=0
  "${@:2}" ctest --preset "$1" 2>&1 | tee "$log" || status=$?
  local total fails
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  fails=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
  passed=$((passed + ${total:-0} - ${fails:-0}))
  failed=$((failed + ${fails:-0}))
  [ -n "$total" ] || failed=$((failed + 1))  # ctest itself did not run to its summary
  return $status
}

cmake --preset dev -DQUORLIN_BUILD_TESTS=ON >/dev/null
cmake --build --preset dev
part_done "dev build"
run_ctest dev || true
part_done "dev tests"

cmake --preset asan >/dev/null
cmake --build --preset asan
run_ctest asan || true
part_done "sanitizers"

cmake --preset windows >/dev/null
cmake --build --preset windows
run_ctest windows || true
part_done "Windows core (store)"

# The core again for Windows, against ICU and PCRE2 built from Debian's sources (once, into a cache
# outside the tree; then this costs nothing): the import and ICU's conversions under Wine.
# Its progress (a line a minute while one builds) shows here and stays in build/windows-deps.log.
if scripts/build-windows-deps.sh pcre2 md4c icu 2>&1 >/dev/null | tee build/windows-deps.log; then
  part_done "Windows libraries (PCRE2, md4c, ICU)"
  cmake --preset windows-core >/dev/null
  cmake --build --preset windows-core
  run_ctest windows-core || true
  part_done "Windows core (import)"
else
  echo "building ICU, PCRE2 and md4c for Windows failed (build/windows-deps.log)"
  failed=$((failed + 1))
fi

# The whole application for Windows against Qt built from Debian's sources too (the first time ~40 minutes
# more, then cached): the window tests under Wine, some on Windows' own platform on a virtual display, and
# both packages built and used under Wine, their store read and written by the Linux build above as well.
if scripts/build-windows-deps.sh 2>&1 >/dev/null | tee -a build/windows-deps.log; then
  part_done "Windows libraries (Qt)"
  cmake --preset windows-app >/dev/null
  cmake --build --preset windows-app
  run_ctest windows-app xvfb-run -a -s "-screen 0 1280x800x24" || true
  part_done "Windows app"
else
  echo "building Qt, ICU and PCRE2 for Windows failed (build/windows-deps.log)"
  failed=$((failed + 1))
fi

scripts/fuzz.sh "${QUORLIN_FUZZ_SECONDS:-30}" 2>&1 | tee build/fuzz.log || true
fuzz_passed=$(sed -n 's/^fuzz targets: \([0-9]*\) passed.*/\1/p' build/fuzz.log)
fuzz_failed=$(sed -n 's/^fuzz targets: .* \([0-9]*\) failed.*/\1/p' build/fuzz.log)
passed=$((passed + ${fuzz_passed:-0}))
failed=$((failed + ${fuzz_failed:-1}))
part_done "fuzz"

echo "wall time of each part (minutes:seconds):"
printf '  %s\n' "${timings[@]}"

echo "tests: $passed passed, $failed failed"
[ $failed -eq 0 ]
