# What velmora.exe and velmora-report.exe need beside them on Windows, installed into programma\
# with them: the Qt libraries, the compiler's runtime, the plugins for the screen and the style,
# Qt's own Italian texts, and qt.conf, which tells Qt to look for these in the program's folder.
# `cmake --install` then lays out the same tree the installer and the portable zip hold.
if(NOT WIN32)
    return()
endif()

set(VELMORA_QT_BIN "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(VELMORA_QT_PLUGINS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
install(FILES
    "${VELMORA_QT_BIN}/Qt6Core.dll" "${VELMORA_QT_BIN}/Qt6Gui.dll" "${VELMORA_QT_BIN}/Qt6Widgets.dll"
    "${VELMORA_QT_BIN}/Qt6PrintSupport.dll"
    "${VELMORA_QT_BIN}/libstdc++-6.dll" "${VELMORA_QT_BIN}/libgcc_s_seh-1.dll" "${VELMORA_QT_BIN}/libwinpthread-1.dll"
    DESTINATION programma)
install(FILES "${VELMORA_QT_PLUGINS}/platforms/qwindows.dll" DESTINATION programma/plugins/platforms)
install(FILES "${VELMORA_QT_PLUGINS}/styles/qwindowsvistastyle.dll" DESTINATION programma/plugins/styles)

# Qt's buttons and dialogs in Italian; the translations are the same files on every system.
find_file(VELMORA_QTBASE_IT qtbase_it.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(VELMORA_QTBASE_IT)
    install(FILES "${VELMORA_QTBASE_IT}" DESTINATION programma/translations)
else()
    message(WARNING "qtbase_it.qm not found (qt6-translations-l10n): Qt's own dialogs will speak English")
endif()

file(WRITE "${CMAKE_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = .\n")
install(FILES "${CMAKE_BINARY_DIR}/qt.conf" DESTINATION programma)
