# PCRE2, md4c, ICU and (for the windows) Qt built for Windows by scripts/build-windows-deps.sh: found in its
# cache, or in the prefixes QUORLIN_WINDOWS_DEPS_PREFIXES names.
set(QUORLIN_WINDOWS_DEPS_PREFIXES "" CACHE STRING
    "Install prefixes of Qt, ICU and PCRE2 for Windows (scripts/build-windows-deps.sh --prefixes)")
set(prefixes "${QUORLIN_WINDOWS_DEPS_PREFIXES}")
set(needed pcre2 md4c icu)
if(QUORLIN_BUILD_UI)
  list(APPEND needed qt)
endif()
if(NOT prefixes)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-windows-deps.sh --prefixes ${needed}
                  OUTPUT_VARIABLE prefixes OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE missing
                  ERROR_QUIET)
  if(missing)
    string(JOIN " " needed ${needed})
    message(FATAL_ERROR "The libraries for Windows are not built yet: run scripts/build-windows-deps.sh "
                        "${needed} (once; Qt takes about 40 minutes on 2 cores, ICU about 9)")
  endif()
endif()
message(STATUS "Libraries for Windows from: ${prefixes}")
list(APPEND CMAKE_FIND_ROOT_PATH ${prefixes})
list(APPEND CMAKE_PREFIX_PATH ${prefixes})
set(QUORLIN_WINDOWS_DEPS_PREFIX_LIST ${prefixes})

# Debian's Qt of the same version runs moc, rcc and uic for the Windows build.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# pkg-config finds ICU, PCRE2 and md4c in the prefixes only, never the Linux ones.
set(pkg_config_dirs "")
foreach(prefix IN LISTS prefixes)
  list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# Every program in one folder with the DLLs, plugins and translations it needs beside it, laid out as the
# packages are: the tests run under Wine as the installed application does.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
