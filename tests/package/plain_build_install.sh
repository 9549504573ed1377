#!/usr/bin/env bash
# A packager's build: CMake's default generator, no preset, the application alone; then `cmake --install`
# into a staging folder must give the program, its desktop entry, its icons, its AppStream metadata and
# its manual page.
# Usage: plain_build_install.sh <source tree> <scratch folder>
set -euo pipefail
source=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
build=$scratch/build
stage=$scratch/stage
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORLIN_BUILD_TESTS=OFF >"$scratch/configure.log"
cmake --build "$build" -j2 >"$scratch/build.log" || { tail -20 "$scratch/build.log" >&2; exit 1; }
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$scratch/install.log"

id=org.quorlin.Quorlin
missing=0
for file in usr/bin/quorlin usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
            usr/share/man/man1/quorlin.1.gz; do
  [ -s "$stage/$file" ] || { echo "the staged install lacks $file" >&2; missing=1; }
done
[ -x "$stage/usr/bin/quorlin" ] || { echo "the staged program is not executable" >&2; missing=1; }
[ "$missing" -eq 0 ] || exit 1
echo "plain build and staged install: $(cd "$stage" && find . -type f | wc -l) files"
