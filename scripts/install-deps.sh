#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorlin need, when they are missing.
# Usage: scripts/install-deps.sh [app|package|test]   (test includes package, package includes app)
set -euo pipefail

# qt6-translations-l10n: Qt's own dialogs and buttons in Chinese.
want=(build-essential cmake ninja-build pkg-config libicu-dev libpcre2-dev libmd4c-dev qt6-base-dev fonts-noto-cjk
      qt6-translations-l10n)
case "${1:-app}" in
  package | test)
    # The Debian package: icons rendered from the SVG, its dependencies, and the checks of its files.
    want+=(librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian)
    ;;&
  test)
    # The end-to-end tests run the app under Xvfb with a window manager (openbox), as on a desktop.
    # ccache keeps compiled objects between runs of the test command.
    want+=(ccache)
    want+=(libgtest-dev libgmock-dev libbenchmark-dev libsimpleini-dev clang libclang-rt-14-dev
           xvfb xauth xdotool imagemagick openbox x11-utils)
    # The accessibility tree walked as a screen reader does: the AT-SPI bus and its Python bindings.
    want+=(at-spi2-core python3-pyatspi dbus-x11)
    # The store and progress built for Windows with MinGW-w64 and tested under Wine, and the store
    # against Wine's profile functions, in a Chinese locale so that Wine's ANSI code page is 936.
    want+=(wine64 g++-mingw-w64-x86-64-posix locales)
    # The whole application for Windows: Qt, ICU and PCRE2 built from Debian's source packages
    # (scripts/build-windows-deps.sh), the icon (icotool), the zip and the installer (wixl, msitools).
    want+=(dpkg-dev icoutils zip unzip wixl msitools)
    ;;
esac

missing=()
for pkg in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ "${1:-app}" = test ] && ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "Generating the zh_CN.UTF-8 locale"
  "${as_root[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
