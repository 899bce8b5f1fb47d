# The Debian package (cpack, from scripts/package.sh) and the screenshot its AppStream metadata
# shows, which the build draws from the real window.
include(cmake/install_layout.cmake)

# The screenshot is not part of the package: it is published under the home page, where the
# metadata points. Sanitizer builds skip it, as their leak checker would fail the build on Qt.
add_executable(deck_screenshot packaging/deck_screenshot.cpp)
target_link_libraries(deck_screenshot PRIVATE tarvina_player)
set(TARVINA_SCREENSHOT "${TARVINA_STAGE_DIR}/screenshots/deck.png")
add_custom_command(OUTPUT "${TARVINA_SCREENSHOT}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${TARVINA_STAGE_DIR}/screenshots"
                   COMMAND deck_screenshot "${TARVINA_IMAGES_DIR}" "${TARVINA_SCREENSHOT}"
                   DEPENDS deck_screenshot tarvina_artwork_files
                   COMMENT "Drawing the deck's screenshot" VERBATIM)
if(TARVINA_SANITIZE)
    set(screenshot_all "")
else()
    set(screenshot_all ALL)
endif()
add_custom_target(tarvina_screenshot ${screenshot_all} DEPENDS "${TARVINA_SCREENSHOT}")
# What scripts/package.sh builds: the package's contents and the screenshot, not the tests.
add_custom_target(tarvina_package_inputs DEPENDS tarvina tarvina_artwork_files tarvina_install_docs
                                                 tarvina_screenshot)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvina)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Tarvina-412 developers <tarvina@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${TARVINA_DEB_RELEASE}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the libraries do not say: GStreamer's plugins for the kinds the deck plays and its sound
# output, Qt's X11 platform plugin, the fonts the window asks for (Arial is met by Liberation
# Sans, Georgia by DejaVu Serif), and Qt's Russian texts for its dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, \
gstreamer1.0-plugins-ugly, gstreamer1.0-libav, qt6-qpa-plugins, fonts-liberation2, \
fonts-dejavu-core, qt6-translations-l10n")
# The X image sink puts video frames straight into the deck's panel on X11; without it they are
# painted, at a little more CPU. glib-networking gives the HTTP source https.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, gstreamer1.0-x, glib-networking")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "media player that looks like a vintage cassette deck
Tarvina-412 plays sound and video files (MPEG, AVI, QuickTime, WAV, MP2,
MP3) in a window drawn as the front panel of a cassette deck. The playlist
lives in the cassette compartment; piano keys rewind, stop, play,
fast-forward and pause; three thumbwheels set volume, speed and balance;
the reels turn while a file plays. Video shows in a panel on the deck or
full screen.

Тарвина-412 проигрывает звук и видео (MPEG, AVI, QuickTime, WAV, MP2,
MP3) в окне, нарисованном как передняя панель кассетной деки. Список
воспроизведения лежит в кассетном отсеке; клавиши перематывают,
останавливают, запускают, ускоряют и ставят на паузу; три колёсика задают
громкость, скорость и баланс; пока играет файл, крутятся катушки. Видео
показывается в окошке на деке или во весь экран.")
include(CPack)
