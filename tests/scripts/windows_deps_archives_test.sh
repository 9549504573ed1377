#!/usr/bin/env bash
# Taking a Windows library from the team's archives: a whole, matching archive is unpacked into the cache
# with the paths its files name rewritten to the cache's own place; a mismatched or cut archive is said in
# one line, leaves nothing that counts as built, and the library goes on to be built from source (here an
# apt-get that fails stops that build at once).
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUORLIN_WINDOWS_DEPS=$work/cache QUORLIN_WINDOWS_DEPS_ARCHIVES=$work/archives
mkdir -p "$work/bin" "$work/archives"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"
export PATH=$work/bin:$PATH

folder=$("$script" --prefixes pcre2 || true)
folder=${folder%/prefix}
name=$(basename "$folder")
built_in=/root/.cache/quorlin/windows-deps

fail() { echo "FAIL: $*" >&2; exit 1; }

# An archive as the script writes them, made in the default cache of another machine.
make_archive() {
  rm -rf "$work/made" && mkdir -p "$work/made/$name/prefix/lib/pkgconfig" "$work/made/$name/prefix/bin"
  printf 'prefix=%s/%s/prefix\nlibdir=${prefix}/lib\n' "$built_in" "$name" >"$work/made/$name/prefix/lib/pkgconfig/libpcre2-16.pc"
  printf '#!/bin/sh\necho %s/%s/prefix\n' "$built_in" "$name" >"$work/made/$name/prefix/bin/pcre2-config"
  echo 12 >"$work/made/$name/complete"
  tar -cJf "$work/archives/$name.tar.xz" -C "$work/made" "$name/prefix" "$name/complete"
  (cd "$work/archives" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
}

# A taken archive: unpacked whole, paths rewritten, no unpack folder left.
make_archive
out=$("$script" pcre2 2>&1) || fail "a good archive was not taken: $out"
grep -q "pcre2: unpacked from" <<<"$out" || fail "no unpack line: $out"
[ -f "$folder/complete" ] || fail "the unpacked folder does not count as built"
grep -qx "prefix=$folder/prefix" "$folder/prefix/lib/pkgconfig/libpcre2-16.pc" || fail "pkg-config file not rewritten"
grep -q "$folder/prefix" "$folder/prefix/bin/pcre2-config" || fail "pcre2-config not rewritten"
! grep -rq "$built_in" "$folder" || fail "the old cache path is still named"
[ -z "$(find "$work/cache" -maxdepth 1 -name '.unpack-*')" ] || fail "an unpack folder was left"

# Archives that must not be taken, each with the line that says why.
cases=(
  "mismatch|does not match its .sha256"
  "cut|cannot be unpacked whole"
  "missing|no archive"
)
for entry in "${cases[@]}"; do
  kind=${entry%%|*} said=${entry#*|}
  rm -rf "$work/cache"
  make_archive
  case $kind in
    mismatch) echo "0000  $name.tar.xz" >"$work/archives/$name.tar.xz.sha256" ;;
    cut)
      head -c 200 "$work/archives/$name.tar.xz" >"$work/cut" && mv "$work/cut" "$work/archives/$name.tar.xz"
      (cd "$work/archives" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
      ;;
    missing) rm "$work/archives/$name.tar.xz" ;;
  esac
  out=$("$script" pcre2 2>&1) && fail "$kind: the build went on without sources"
  grep -q "$said" <<<"$out" || fail "$kind: not said: $out"
  [ ! -f "$folder/complete" ] || fail "$kind: counted as built"
  [ -z "$(find "$work/cache" -maxdepth 1 -name '.unpack-*')" ] || fail "$kind: an unpack folder was left"
done
echo "archives: all cases passed"
