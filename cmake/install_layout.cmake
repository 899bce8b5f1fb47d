# What an install adds beside the program and its pictures: the links that tie the layout
# together, the manual page, the AppStream metadata and the Debian documentation files. Links
# are made in the build folder and installed as files, so that install_manifest.txt lists them
# and removing an install by the manifest leaves nothing behind.

set(TARVINA_STAGE_DIR "${CMAKE_BINARY_DIR}/install-stage")
file(MAKE_DIRECTORY "${TARVINA_STAGE_DIR}/bin" "${TARVINA_STAGE_DIR}/program")
file(CREATE_LINK "../${TARVINA_INSTALL_DIR}/tarvina" "${TARVINA_STAGE_DIR}/bin/tarvina" SYMBOLIC)
# The pictures are data and go under share/; the program still finds them beside itself.
file(RELATIVE_PATH images_link "/${TARVINA_INSTALL_DIR}" "/${TARVINA_DATA_DIR}/Images")
file(CREATE_LINK "${images_link}" "${TARVINA_STAGE_DIR}/program/Images" SYMBOLIC)
install(FILES "${TARVINA_STAGE_DIR}/bin/tarvina" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${TARVINA_STAGE_DIR}/program/Images" DESTINATION "${TARVINA_INSTALL_DIR}"
        COMPONENT artwork)

# The version is the project's; the screenshot is published under the home page.
set(TARVINA_HOMEPAGE "https://tarvina.example.org/")
set(TARVINA_DEB_RELEASE 1)
set(TARVINA_DEB_VERSION "${PROJECT_VERSION}-${TARVINA_DEB_RELEASE}")
set(TARVINA_METAINFO "org.tarvina.tarvina.metainfo.xml")
configure_file(assets/${TARVINA_METAINFO} "${TARVINA_STAGE_DIR}/${TARVINA_METAINFO}" @ONLY)
# The top entry carries the current version; a new release adds its own entry above it and
# writes the older one's version out.
configure_file(packaging/changelog.in "${TARVINA_STAGE_DIR}/changelog.Debian" @ONLY)
configure_file(assets/tarvina.1 "${TARVINA_STAGE_DIR}/tarvina.1" COPYONLY)

# Compressed without name and time stamp (-n), so the same sources give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(gzipped "")
foreach(name tarvina.1 changelog.Debian)
    add_custom_command(OUTPUT "${TARVINA_STAGE_DIR}/${name}.gz"
                       COMMAND "${GZIP_PROGRAM}" -9nkf "${TARVINA_STAGE_DIR}/${name}"
                       DEPENDS "${TARVINA_STAGE_DIR}/${name}" VERBATIM)
    list(APPEND gzipped "${TARVINA_STAGE_DIR}/${name}.gz")
endforeach()
add_custom_target(tarvina_install_docs ALL DEPENDS ${gzipped})

install(FILES "${TARVINA_STAGE_DIR}/tarvina.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${TARVINA_STAGE_DIR}/${TARVINA_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
set(TARVINA_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/tarvina")
install(FILES packaging/copyright "${TARVINA_STAGE_DIR}/changelog.Debian.gz"
        DESTINATION "${TARVINA_DOC_DIR}")
