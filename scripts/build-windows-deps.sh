#!/usr/bin/env bash
# Builds Qt, ICU, PCRE2 and md4c for 64-bit Windows (MinGW-w64) from Debian's own source packages, once, into a
# cache outside the tree, and prints where they are.
#
# Usage: scripts/build-windows-deps.sh [--prefixes | --archive DIR] [pcre2|md4c|icu|qt]...
#   no argument     builds whatever is not cached yet (PCRE2, md4c, then ICU, then Qt) and prints the
#                   prefixes
#   pcre2|md4c|icu|qt  builds only those
#   --prefixes      prints the install prefixes of all four, or of those named (";"-separated, for
#                   CMAKE_PREFIX_PATH), and builds nothing; exits 1 when one of them is not built yet
#   --archive DIR   builds as without it, then writes each one's cache folder to DIR as
#                   <folder>.tar.xz with <folder>.tar.xz.sha256 beside it (what QUORLIN_WINDOWS_DEPS_ARCHIVES
#                   takes on another machine)
#
# QUORLIN_WINDOWS_DEPS_ARCHIVES names a folder of such archives: a dependency that is not cached is taken
# from the archive named as its cache folder when the archive's SHA-256 matches its .sha256 file, instead of
# being built (a minute for all three). A recipe that changes changes its folder's name, so an archive is
# never used for another recipe; a missing, mismatched or broken archive is said in one line and that
# dependency is built from source.
#
# The cache is $QUORLIN_WINDOWS_DEPS, else ~/.cache/quorlin/windows-deps. Each dependency has its own folder
# there, named by its Debian version and a hash of its own recipe (its build function below, the toolchain
# file and the source download): editing the ICU step rebuilds ICU only, never Qt's forty minutes.
# A folder counts as built only when its recipe finished (the file "complete" in it); a Qt build stopped
# half-way goes on from where it stopped at the next run.
#
# Times on an idle 2-core machine: PCRE2 ~1 min, ICU ~9 min (a host build for its data tools, then the
# cross build), Qt ~40 min (configure 1.5 min, ~1,060 compile steps); once built, a run takes a second.
# Under `nice -n 19` beside other builds it takes several times as long. QUORLIN_DEPS_JOBS changes -j2.
set -euo pipefail

# The versions, the same as the Linux build's libpcre2-dev, libicu-dev and qt6-base-dev. PCRE2's security
# update (10.42-1+deb12u2) has its source only on the security mirror, which does not serve it here: the
# same upstream 10.42 from bookworm's main is used.
PCRE2_VERSION=10.42-1
ICU_VERSION=72.1-3+deb12u1
QT_VERSION=6.4.2+dfsg-10
# The Markdown reader of the import, as the Linux build's libmd4c-dev.
MD4C_VERSION=0.4.8-1

cache=${QUORLIN_WINDOWS_DEPS:-$HOME/.cache/quorlin/windows-deps}
jobs=${QUORLIN_DEPS_JOBS:-2}
triplet=x86_64-w64-mingw32

say() { printf '[windows-deps %s] %s\n' "$(date -u +%H:%M:%S)" "$*" >&2; }

# ---- Recipes: each builds one dependency from $src into $prefix. ----

# The cross toolchain every recipe's CMake uses (posix thread model, for std::thread and std::mutex).
write_toolchain() {
  cat >"$1" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

# PCRE2 with 16-bit code units only, as a static library (the app is its only user).
recipe_pcre2() {
  write_toolchain "$work/toolchain.cmake"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=ON >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >"$work/install.log"
  # A static PCRE2 on Windows must be declared so to its users, or they look for it in a DLL.
  sed -i 's/^Cflags: .*/& -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-16.pc"
}

# md4c, the Markdown reader, as a static library (its md2html program is built too, and not used). Its
# source is Debian's upstream tarball alone (see unpack_upstream_source).
recipe_md4c() {
  write_toolchain "$work/toolchain.cmake"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF >"$work/configure.log"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log"
  cmake --install "$work/build" >"$work/install.log"
}

# ICU as DLLs. Its data tools must run here, so a host build comes first; its icupkg then cuts the
# prebuilt data (~30 MB) down to the converters the store and the import use: GBK as windows-936 and
# GB18030 (UTF-8 and UTF-16 need no data), before the cross build packs that data into icudt72.dll.
recipe_icu() {
  local keep=(cnvalias.icu gb18030.cnv windows-936-2000.cnv ibm-1386_P100-2001.cnv)
  local common=(--disable-tests --disable-samples --disable-extras --disable-layoutex)
  mkdir -p "$work/host" "$work/cross"
  say "ICU: host build (for its data tools)"
  (cd "$work/host" && "$src/source/configure" "${common[@]}" >configure.log && make -j "$jobs" >make.log)

  local dat
  dat=$(ls "$src"/source/data/in/icudt*l.dat)
  local icupkg=("$work/host/bin/icupkg")
  export LD_LIBRARY_PATH="$work/host/lib"
  "${icupkg[@]}" -l "$dat" | grep -vxF -f <(printf '%s\n' "${keep[@]}") >"$work/dropped.txt"
  "${icupkg[@]}" -r "$work/dropped.txt" "$dat"
  unset LD_LIBRARY_PATH
  say "ICU: data cut to ${keep[*]} ($(stat -c %s "$dat") bytes)"

  say "ICU: cross build"
  (cd "$work/cross" &&
    CC=$triplet-gcc-posix CXX=$triplet-g++-posix "$src/source/configure" --host=$triplet \
      --with-cross-build="$work/host" "${common[@]}" --disable-tools --prefix="$prefix" >configure.log &&
    make -j "$jobs" >make.log && make install >install.log)
}

# qtbase as DLLs with only what the app uses: Core, Gui, Widgets, Test, the windows platform plugin, the
# windowsvista style, the ico image plugin. Debian's Qt of the same version supplies moc, rcc and uic.
# Debian's source leaves out the non-free Wintab headers, hence no tablet events. OpenGL stays at Qt's
# Windows default (loaded at run time, only Windows' own opengl32 needed): 6.4.2's windows platform plugin
# does not compile with OpenGL off.
recipe_qt() {
  write_toolchain "$work/toolchain.cmake"
  local off=(sql network dbus printsupport concurrent xml vulkan icu tabletevent gif jpeg direct2d
             sessionmanager system_zlib system_pcre2 system_png system_freetype system_harfbuzz)
  local flags=()
  for feature in "${off[@]}"; do flags+=("-DFEATURE_$feature=OFF"); done
  # With Direct2D off, Gui leaves out its DirectWrite font database, which 6.4.2's windows platform plugin
  # still names when DirectWrite 3 is on: the plugin would not link. It asks for it only with Direct2D.
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$src/src/plugins/platforms/windows/qwindowsintegration.cpp"
  say "Qt: configure (~1.5 min; log: $work/configure.log)"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF "${flags[@]}" \
    >"$work/configure.log" 2>&1
  say "Qt: build (~1,000 steps, ~40 min at -j2; log: $work/build.log)"
  cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1
  cmake --install "$work/build" >"$work/install.log"
}

# Picks up a Qt build that was stopped half-way (a machine shut down during its forty minutes): Ninja
# goes on from the steps already done. Returns 1 when there is nothing to pick up.
resume_qt() {
  [ -f "$work/build/build.ninja" ] || return 1
  say "Qt: going on with the build stopped before (log: $work/build.log)"
  cmake --build "$work/build" -j "$jobs" >>"$work/build.log" 2>&1
  cmake --install "$work/build" >"$work/install.log"
}

# ---- Sources, from a deb-src entry in a private apt folder (the system's apt settings stay as they are).

apt_opts() {
  local apt=$cache/apt
  echo -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/none" \
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root"
}

fetch_sources() {
  local apt=$cache/apt
  if [ ! -f "$apt/updated" ]; then
    say "apt: deb-src entries for bookworm in $apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/none"
    cat >"$apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
    # shellcheck disable=SC2046
    apt-get $(apt_opts) update -qq
    touch "$apt/updated"
  fi
}

# Unpacks package=version into $1 with Debian's patches applied.
unpack_source() {
  local package=$1 version=$2 into=$3 downloads=$cache/sources/$1-$2
  if [ ! -f "$downloads/complete" ]; then
    fetch_sources
    mkdir -p "$downloads"
    say "apt: source of $package $version"
    # shellcheck disable=SC2046
    (cd "$downloads" && apt-get $(apt_opts) source --download-only -qq "$package=$version")
    touch "$downloads/complete"
  fi
  rm -rf "$into"
  dpkg-source --no-check -x "$downloads"/*.dsc "$into" >/dev/null
}

# Unpacks the upstream tarball of package=version into $1, without Debian's own part: the mirror reached
# here serves md4c's .dsc and upstream tarball but not its debian.tar.xz (404). The tarball is checked
# against the SHA-256 the .dsc gives for it.
unpack_upstream_source() {
  local package=$1 version=$2 into=$3 downloads=$cache/sources/$1-$2 tarball want
  if [ ! -f "$downloads/upstream-complete" ]; then
    fetch_sources
    mkdir -p "$downloads"
    say "apt: upstream source of $package $version"
    # shellcheck disable=SC2046
    (cd "$downloads" && apt-get $(apt_opts) source --download-only -qq "$package=$version" 2>/dev/null) || true
    touch "$downloads/upstream-complete"
  fi
  tarball=$(ls "$downloads"/*.orig.tar.* | head -n 1)
  want=$(sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' "$downloads"/*.dsc | grep -F " $(basename "$tarball")" | cut -d' ' -f2)
  if [ -z "$want" ] || [ "$(sha256sum "$tarball" | cut -d' ' -f1)" != "$want" ]; then
    rm -f "$downloads/upstream-complete"
    say "$package: $(basename "$tarball") does not match the SHA-256 of its .dsc"
    return 1
  fi
  rm -rf "$into"
  mkdir -p "$into"
  tar -xf "$tarball" -C "$into" --strip-components=1
}

# ---- The cache ----

# How a dependency's source is unpacked: Debian's whole source package, or its upstream tarball alone.
source_step_of() { case $1 in md4c) echo unpack_upstream_source ;; *) echo unpack_source ;; esac; }

source_package() { case $1 in qt) echo qt6-base ;; icu) echo icu ;; pcre2) echo pcre2 ;; md4c) echo md4c ;; esac; }
version_of() {
  case $1 in
    qt) echo "$QT_VERSION" ;; icu) echo "$ICU_VERSION" ;; pcre2) echo "$PCRE2_VERSION" ;; md4c) echo "$MD4C_VERSION" ;;
  esac
}

# The folder of one dependency: its version and a hash of its recipe and of the shared steps it uses.
folder_of() {
  local hash
  local steps=("recipe_$1" write_toolchain unpack_source)
  [ "$(source_step_of "$1")" = unpack_source ] || steps+=("$(source_step_of "$1")")
  hash=$({ declare -f "${steps[@]}"; echo "$triplet"; } | sha256sum | cut -c1-12)
  echo "$cache/$1-$(version_of "$1" | tr '+~' '--')-$hash"
}

# ---- Archives of cache folders, for a new machine ----

# Takes the dependency's cache folder from $QUORLIN_WINDOWS_DEPS_ARCHIVES when an archive of exactly that
# folder is there and whole. Returns 1, having said why in one line, when the dependency must be built.
take_archive() {
  local dep=$1 dir=$2 name archive want got unpack old
  name=$(basename "$dir")
  archive=$QUORLIN_WINDOWS_DEPS_ARCHIVES/$name.tar.xz
  if [ ! -f "$archive" ] || [ ! -f "$archive.sha256" ]; then
    say "$dep: no archive $name.tar.xz (with its .sha256) in $QUORLIN_WINDOWS_DEPS_ARCHIVES; building it"
    return 1
  fi
  want=$(cut -d' ' -f1 "$archive.sha256")
  got=$(sha256sum "$archive" | cut -d' ' -f1)
  if [ "$want" != "$got" ]; then
    say "$dep: $name.tar.xz does not match its .sha256 (damaged or replaced); building it"
    return 1
  fi
  # Unpacked beside the cache folder and renamed into place only when whole: an unpack cut short never
  # counts as built.
  unpack=$(mktemp -d "$cache/.unpack-$name.XXXXXX")
  if ! tar -xJf "$archive" -C "$unpack" 2>/dev/null || [ ! -f "$unpack/$name/complete" ] ||
    [ ! -d "$unpack/$name/prefix" ]; then
    rm -rf "$unpack"
    say "$dep: $name.tar.xz cannot be unpacked whole; building it"
    return 1
  fi
  # pkg-config files, icu-config, pcre2-config, ICU's make fragments and Qt's CMake files name the prefix
  # the archive was built in: a cache kept elsewhere gets them rewritten to its own.
  old=$(grep -rhoI -m1 "[^][\"' =:;()]*/$name/prefix" "$unpack/$name/prefix" | head -n 1)
  old=${old%/prefix}
  if [ -n "$old" ] && [ "$old" != "$dir" ]; then
    grep -rlIZ -F "$old/" "$unpack/$name" | xargs -0 -r sed -i "s|$old/|$dir/|g"
  fi
  rm -rf "$dir"
  mv "$unpack/$name" "$dir"
  rmdir "$unpack"
  say "$dep: unpacked from $archive"
}

# Writes the dependency's built cache folder (its prefix and marker) to $archive_to, with its SHA-256.
write_archive() {
  local dir=$1 name
  name=$(basename "$dir")
  mkdir -p "$archive_to"
  tar -cJf "$archive_to/.$name.tar.xz.tmp" -C "$cache" "$name/prefix" "$name/complete"
  mv "$archive_to/.$name.tar.xz.tmp" "$archive_to/$name.tar.xz"
  (cd "$archive_to" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
  say "$(basename "$dir"): archived as $archive_to/$name.tar.xz ($(du -h "$archive_to/$name.tar.xz" | cut -f1))"
}

# ---- Progress: a line a minute while a dependency builds ----

# Ninja's last "[done/total]" in a log.
ninja_steps() { grep -o '^\[[0-9]*/[0-9]*\]' "$1" 2>/dev/null | tail -n 1 | tr -d '[]'; }

# How far the build of $1 in $work is, as "done/total" steps.
steps_of() {
  case $1 in
    icu)
      # ICU builds with make: its objects against its sources, the host build's tools included.
      local done total
      done=$(find "$work" -name '*.o' 2>/dev/null | wc -l)
      total=$(find "$src/source/common" "$src/source/i18n" "$src/source/io" "$src/source/stubdata" \
        -name '*.c*' 2>/dev/null | wc -l)
      total=$((2 * total + $(find "$src/source/tools" -name '*.c*' 2>/dev/null | wc -l)))
      echo "$done/~$total"
      ;;
    *) ninja_steps "$work/build.log" ;;  # the CMake builds
  esac
}

# Says every minute how far the build of $1 is, until it is killed or the script is gone. Its pause is
# ended with it, so that a build that fails does not keep the script's output open for a minute more.
watch_build() {
  local dep=$1 label steps nap
  case $dep in pcre2) label=PCRE2 ;; icu) label=ICU ;; qt) label=Qt ;; *) label=$dep ;; esac
  trap 'kill "$nap" 2>/dev/null; exit' TERM
  while sleep 60 & nap=$! && wait "$nap" && kill -0 $$ 2>/dev/null; do
    steps=$(steps_of "$dep")
    say "$label ${steps:-preparing}"
  done
}

build_one() {
  local dep=$1 dir started lock
  dir=$(folder_of "$dep")
  # A second run at the same time (another worktree's tests) waits for this one instead of clashing.
  mkdir -p "$cache"
  exec {lock}>"$cache/$dep.lock"
  flock "$lock"
  if [ -f "$dir/complete" ]; then
    say "$dep: cached in $dir"
    exec {lock}>&-
    return
  fi
  if [ -n "${QUORLIN_WINDOWS_DEPS_ARCHIVES:-}" ] && take_archive "$dep" "$dir"; then
    exec {lock}>&-
    return
  fi
  started=$(date +%s)
  src=$dir/src work=$dir/work prefix=$dir/prefix
  watch_build "$dep" &
  watcher=$!  # global: the exit trap may run after this function has returned
  trap 'kill "$watcher" 2>/dev/null' EXIT
  if ! { [ -d "$src" ] && declare -F "resume_$dep" >/dev/null && "resume_$dep"; }; then
    say "$dep: building into $dir"
    rm -rf "$dir"
    mkdir -p "$work"
    "$(source_step_of "$dep")" "$(source_package "$dep")" "$(version_of "$dep")" "$src"
    "recipe_$dep"
  fi
  kill "$watcher" 2>/dev/null
  trap - EXIT
  # The build folders stay for a look at their logs; the sources can be unpacked again.
  rm -rf "$src" "$dir"/*.orig.tar.* "$dir"/*.debian.tar.* "$dir"/*.diff.gz
  echo "$(($(date +%s) - started))" >"$dir/complete"
  say "$dep: done in $(($(date +%s) - started)) s"
  exec {lock}>&-
}

prefixes() {
  local dep dir list=() missing=0
  for dep in "$@"; do
    dir=$(folder_of "$dep")
    [ -f "$dir/complete" ] || missing=1
    list+=("$dir/prefix")
  done
  (IFS=';'; echo "${list[*]}")
  return $missing
}

prefixes_only=
archive_to=
case ${1:-} in
  --prefixes)
    prefixes_only=1
    shift
    ;;
  --archive)
    [ -n "${2:-}" ] || { echo "--archive needs a folder" >&2; exit 2; }
    archive_to=$(realpath -m "$2")
    shift 2
    ;;
esac
deps=("$@")
[ ${#deps[@]} -ne 0 ] || deps=(pcre2 md4c icu qt)
for dep in "${deps[@]}"; do
  case $dep in
    pcre2 | md4c | icu | qt) ;;
    *) echo "unknown dependency: $dep (pcre2, md4c, icu or qt)" >&2; exit 2 ;;
  esac
done
if [ -n "$prefixes_only" ]; then
  prefixes "${deps[@]}"
  exit
fi
total_started=$(date +%s)
for dep in "${deps[@]}"; do
  build_one "$dep"
  [ -z "$archive_to" ] || write_archive "$(folder_of "$dep")"
done
say "all asked for are built ($(($(date +%s) - total_started)) s)"
prefixes "${deps[@]}"
