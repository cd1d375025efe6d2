# The installation tree the program expects: profili.ini, help.bmp and the guide in the top folder, the
# program with prog.ini and the area files in programma/, started with programma/ as working
# directory.
set(VELMORA_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content")

install(FILES
    "${VELMORA_CONTENT_DIR}/profili.ini"
    "${VELMORA_CONTENT_DIR}/help.bmp"
    "${VELMORA_CONTENT_DIR}/help@2x.bmp"
    "${VELMORA_CONTENT_DIR}/guida.html"
    DESTINATION .)
install(FILES
    "${VELMORA_CONTENT_DIR}/prog.ini"
    "${VELMORA_CONTENT_DIR}/area1.ini"
    "${VELMORA_CONTENT_DIR}/area2.ini"
    "${VELMORA_CONTENT_DIR}/area3.ini"
    "${VELMORA_CONTENT_DIR}/area4.ini"
    "${VELMORA_CONTENT_DIR}/area5.ini"
    DESTINATION programma)

# A package puts the icon and the menu entry where the system looks for them (Packaging.cmake).
if(NOT VELMORA_SYSTEM_INSTALL AND NOT WIN32)
    install(FILES "${VELMORA_CONTENT_DIR}/pictures/velmora.png" DESTINATION .)
    # The desktop entry needs absolute paths, known only when installing.
    install(CODE "
        set(VELMORA_EXEC \"\${CMAKE_INSTALL_PREFIX}/programma/velmora\")
        set(VELMORA_WORKDIR \"\${CMAKE_INSTALL_PREFIX}/programma\")
        set(VELMORA_ICON \"\${CMAKE_INSTALL_PREFIX}/velmora.png\")
        configure_file(\"${VELMORA_CONTENT_DIR}/velmora.desktop.in\"
                       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/velmora.desktop\" @ONLY)
    ")
endif()

# The sample class, to try the statistics at once.
install(DIRECTORY "${VELMORA_CONTENT_DIR}/esempi/" DESTINATION esempi FILES_MATCHING PATTERN "*.sav")
