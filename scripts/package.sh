#!/usr/bin/env bash
# Builds Quorlin's Debian package with CPack; dpkg-shlibdeps finds the libraries it depends on.
# Usage: scripts/package.sh [build-dir]
#   without a build folder it builds build/package (Release, no tests) and packs that;
#   with one it packs that folder as it stands (the test command packs build/dev).
# Prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
if [ -z "$build" ]; then
  scripts/install-deps.sh package
  build=build/package
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORLIN_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" -j2
fi
build=$(cd "$build" && pwd)
rm -f "$build"/deb/*.deb
if ! cpack --config "$build/CPackConfig.cmake" >"$build/package.log" 2>&1; then
  cat "$build/package.log" >&2
  exit 1
fi
ls "$build"/deb/*.deb
