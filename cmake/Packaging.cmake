# The program answers --version with the project's version.
if(TARGET velmora)
    target_compile_definitions(velmora PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
endif()

# The Linux package (tools/package.sh): the program's own tree under the prefix, /opt/velmora, laid
# out as the portable tree is, and under /usr what the system looks for: the commands, the menu
# entry, the icons, the description for software centres and the profile file type.
if(NOT VELMORA_SYSTEM_INSTALL)
    return()
endif()
if(NOT (UNIX AND NOT APPLE))
    message(FATAL_ERROR "VELMORA_SYSTEM_INSTALL builds a Linux package only")
endif()

set(VELMORA_LINUX_DIR "${CMAKE_SOURCE_DIR}/content/linux")
set(VELMORA_APP_ID it.velmora.Velmora)
set(VELMORA_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/programma")

# velmora must start in its own folder; velmora-report finds its files from its own folder, which
# the system reports through the link, so a link is enough for it.
configure_file("${VELMORA_LINUX_DIR}/velmora.sh" "${CMAKE_BINARY_DIR}/package/velmora" @ONLY)
file(CREATE_LINK "${VELMORA_PROGRAM_DIR}/velmora-report" "${CMAKE_BINARY_DIR}/package/velmora-report" SYMBOLIC)
install(PROGRAMS "${CMAKE_BINARY_DIR}/package/velmora" DESTINATION /usr/bin)
install(FILES "${CMAKE_BINARY_DIR}/package/velmora-report" DESTINATION /usr/bin)

install(FILES "${VELMORA_LINUX_DIR}/${VELMORA_APP_ID}.desktop" DESTINATION /usr/share/applications)
configure_file("${VELMORA_LINUX_DIR}/${VELMORA_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/package/${VELMORA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/package/${VELMORA_APP_ID}.metainfo.xml" DESTINATION /usr/share/metainfo)
install(FILES "${VELMORA_LINUX_DIR}/velmora-profilo.xml" DESTINATION /usr/share/mime/packages
        RENAME velmora.xml)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES "${VELMORA_LINUX_DIR}/icons/velmora-${size}.png"
            DESTINATION /usr/share/icons/hicolor/${size}x${size}/apps RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES "${VELMORA_LINUX_DIR}/velmora.svg" DESTINATION /usr/share/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

# Debian's documentation: the licence, the changelog, the manual pages (compressed as dpkg
# expects: gzip -9n, no name or time stamp inside) and the screenshot the description shows.
find_program(VELMORA_GZIP gzip REQUIRED)
set(VELMORA_DOC_DIR /usr/share/doc/velmora)
install(FILES "${VELMORA_LINUX_DIR}/doc/copyright" "${VELMORA_LINUX_DIR}/schermata-iniziale.png"
        DESTINATION ${VELMORA_DOC_DIR})
configure_file("${VELMORA_LINUX_DIR}/doc/changelog.in" "${CMAKE_BINARY_DIR}/package/changelog" @ONLY)
set(VELMORA_COMPRESSED "${CMAKE_BINARY_DIR}/package/changelog")
foreach(page velmora velmora-report)
    configure_file("${VELMORA_LINUX_DIR}/man/${page}.1" "${CMAKE_BINARY_DIR}/package/${page}.1" @ONLY)
    list(APPEND VELMORA_COMPRESSED "${CMAKE_BINARY_DIR}/package/${page}.1")
endforeach()
foreach(file ${VELMORA_COMPRESSED})
    execute_process(COMMAND "${VELMORA_GZIP}" -9nf "${file}" RESULT_VARIABLE gzip_result)
    if(NOT gzip_result EQUAL 0)
        message(FATAL_ERROR "gzip ${file} failed")
    endif()
endforeach()
install(FILES "${CMAKE_BINARY_DIR}/package/changelog.gz" DESTINATION ${VELMORA_DOC_DIR})
install(FILES "${VELMORA_LINUX_DIR}/doc/lintian-overrides" DESTINATION /usr/share/lintian/overrides RENAME velmora)
# The program speaks Italian only: its pages are Italian, in the default section and the Italian one.
foreach(mandir /usr/share/man/man1 /usr/share/man/it/man1)
    install(FILES "${CMAKE_BINARY_DIR}/package/velmora.1.gz" "${CMAKE_BINARY_DIR}/package/velmora-report.1.gz"
            DESTINATION ${mandir})
endforeach()

# The /usr paths are absolute, so CPack stages through DESTDIR. Debian's triggers refresh the
# menu, icon and file type caches: no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR Velmora)
# Debian requires a maintainer; the project has not named one, so this is a reserved example address.
set(CPACK_PACKAGE_CONTACT "Velmora <velmora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmazione e verifica degli obiettivi didattici (scuola dell'infanzia)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programmazione e verifica degli obiettivi didattici per i bambini di tre anni
della scuola dell'infanzia: valutazione in cinque aree dello sviluppo, profili
salvati su file, verifica di gruppo e il comando velmora-report.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# CPack's own dependency search stumbles over what `file` says about the INI files (lines of
# their text); tools/package.sh gives the libraries' packages, found by dpkg-shlibdeps, instead.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The fonts the forms name resolve to Liberation; Qt's own dialogs speak Italian with the translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
