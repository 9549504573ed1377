# The Debian package (scripts/package.sh): the application with its desktop entry, icon, AppStream
# metadata and documentation. dpkg-shlibdeps finds the libraries it needs; the version is the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUORLIN_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Quorlin developers")
set(CPACK_PACKAGE_CONTACT "${QUORLIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study-progress tracker")
set(CPACK_PACKAGE_DESCRIPTION [[
Quorlin tracks progress through study plans. A plan is a text file with one
lesson per line; the lessons are ticked off in a checklist, and each plan's
completion shows as a percentage and a progress bar, the completion over all
plans as a bar chart. Its windows are in Chinese.]])
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORLIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugin at run time, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Chinese glyphs, and Qt's own dialogs in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
