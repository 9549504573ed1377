# Lays out beside the Windows programs in ${CMAKE_BINARY_DIR}/bin what they need to run: the DLLs of Qt,
# ICU and the MinGW runtime, and with the windows Qt's plugins, its Chinese translations and a qt.conf
# that points Qt there: the layout the packages have. scripts/package-windows.sh takes from it exactly
# what quorlin.exe needs.
set(bin ${CMAKE_BINARY_DIR}/bin)
set(dlls "")
foreach(prefix IN LISTS QUORLIN_WINDOWS_DEPS_PREFIX_LIST)
  file(GLOB found ${prefix}/bin/*.dll ${prefix}/lib/*.dll)
  list(APPEND dlls ${found})
endforeach()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND dlls ${path})
endforeach()

set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}
             COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${bin})
if(QUORLIN_BUILD_UI)
  set(plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
  # The offscreen platform is for the window tests only; the packages ship the windows one.
  list(APPEND commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/imageformats
            ${bin}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${plugins}/platforms/qwindows.dll
            ${plugins}/platforms/qoffscreen.dll ${bin}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${plugins}/styles/qwindowsvistastyle.dll ${bin}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${plugins}/imageformats/qico.dll ${bin}/imageformats
    COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/qt6/translations/qtbase_zh_CN.qm
            ${bin}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/qt.conf ${bin})
endif()
add_custom_target(quorlin_windows_runtime ALL ${commands}
                  COMMENT "Laying out the DLLs, plugins and translations beside the Windows programs")
