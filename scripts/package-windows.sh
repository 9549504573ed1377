#!/usr/bin/env bash
# Builds Quorlin's Windows packages from the windows-app build: the portable zip
# quorlin-<version>-windows-x64.zip and the installer quorlin-<version>-windows-x64.msi (wixl). Builds Qt,
# ICU and PCRE2 for Windows first when they are not cached (scripts/build-windows-deps.sh).
# Usage: scripts/package-windows.sh [output folder]   (default: build/windows-packages)
#
# Both carry quorlin.exe with exactly the DLLs it and its plugins import that Windows does not have
# (checked with objdump: whatever is neither shipped nor one of Windows' own DLLs stops the build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/windows-packages}")
step() { printf '[package-windows %s] %s\n' "$(date -u +%H:%M:%S)" "$*" >&2; }

scripts/build-windows-deps.sh >/dev/null
step "building quorlin.exe (preset windows-app)"
cmake --preset windows-app >/dev/null
cmake --build --preset windows-app --target quorlin quorlin_windows_runtime >/dev/null
bin=$root/build/windows-app/bin
version=$(sed -n 's/^project(Quorlin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=quorlin-$version-windows-x64

# Windows' own DLLs, as Wine provides them under their Windows names.
system_dlls=$(ls /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ | tr 'A-Z' 'a-z')
is_system_dll() { [[ $1 == api-ms-win-* ]] || grep -qxF "$1" <<<"$system_dlls"; }

# Copies a program or plugin into the stage and, recursively, every DLL of the build it imports.
declare -A shipped=()
ship() {
  local file=$1 into=$2 dll lower found
  cp "$file" "$into/"
  # The build's debugging sections (most of quorlin.exe's and libstdc++'s bytes) stay out of the packages.
  x86_64-w64-mingw32-strip --strip-debug "$into/$(basename "$file")"
  while read -r dll; do
    lower=${dll,,}
    [ -z "${shipped[$lower]:-}" ] || continue
    found=$(find "$bin" -maxdepth 1 -iname "$dll" | head -1)
    if [ -n "$found" ]; then
      shipped[$lower]=1
      ship "$found" "$stage"
    elif is_system_dll "$lower"; then
      shipped[$lower]=system
    else
      echo "$(basename "$file") needs $dll, which is neither built nor one of Windows' own DLLs" >&2
      exit 1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
}

stage=$out/stage/Quorlin
rm -rf "$out/stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats" "$stage/translations"
step "laying out $stage"
ship "$bin/quorlin.exe" "$stage"
ship "$bin/platforms/qwindows.dll" "$stage/platforms"
ship "$bin/styles/qwindowsvistastyle.dll" "$stage/styles"
ship "$bin/imageformats/qico.dll" "$stage/imageformats"
cp "$bin/translations/qtbase_zh_CN.qm" "$stage/translations/"
cp "$bin/qt.conf" "$stage/"
for dll in "${!shipped[@]}"; do [ "${shipped[$dll]}" = 1 ] && echo "  ships $dll" >&2; done

mkdir -p "$out"
step "the portable zip"
portable=$out/stage/portable/Quorlin
mkdir -p "$(dirname "$portable")"
cp -r "$stage" "$portable"
: >"$portable/quorlin-portable"  # keeps the store beside quorlin.exe
cp packaging/windows/README.txt "$portable/"
rm -f "$out/$name.zip"
(cd "$out/stage/portable" && zip -qr -X "$out/$name.zip" Quorlin)

step "the installer"
# The installed copy keeps its store in %APPDATA%\Quorlin: its read-me says so, and how to uninstall.
cp packaging/windows/README-installed.txt "$stage/README.txt"
# wixl takes the files' paths relative to the folder it runs in.
cp build/windows-app/src/app/quorlin.ico "$out/stage/"
sed "s/@VERSION@/$version/g" packaging/windows/quorlin.wxs.in >"$out/stage/quorlin.wxs"
(cd "$out/stage" && find Quorlin -type f | sort |
  wixl-heat --prefix Quorlin/ --directory-ref INSTALLDIR --var var.SourceDir --component-group ProgramFiles \
    --win64 >files.wxs &&
  wixl -a x64 -D Win64=yes -D SourceDir=Quorlin -o "$out/$name.msi" quorlin.wxs files.wxs)
step "done: $out/$name.zip, $out/$name.msi"
