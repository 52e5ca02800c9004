# `cmake --install`: the game into bin/, its content into share/lumo/, and what a Linux desktop
# needs to offer it: the menu entry, the icons, the software-centre description and the manual.
include(GNUInstallDirs)

set(LUMO_APP_ID org.lumo_game.Lumo)
set(LUMO_RELEASE_DATE 2026-12-24)
set(LUMO_CONTENT_DESTINATION ${CMAKE_INSTALL_DATADIR}/lumo)

# The game looks for its content relative to its own file, so an installed tree still plays when
# it is staged under DESTDIR or moved to another prefix.
file(RELATIVE_PATH LUMO_INSTALLED_DATA
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/lumo)
target_compile_definitions(app_lib PRIVATE LUMO_INSTALLED_DATA="${LUMO_INSTALLED_DATA}")
target_compile_definitions(lumo-check PRIVATE LUMO_INSTALLED_DATA="${LUMO_INSTALLED_DATA}")

install(TARGETS
    lumo
    lumo-check
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY assets/ DESTINATION ${LUMO_CONTENT_DESTINATION})

set(LUMO_DIST ${CMAKE_CURRENT_SOURCE_DIR}/dist/linux)
set(LUMO_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/dist)
configure_file(${LUMO_DIST}/lumo.desktop.in ${LUMO_GENERATED}/${LUMO_APP_ID}.desktop @ONLY)
configure_file(${LUMO_DIST}/lumo.metainfo.xml.in ${LUMO_GENERATED}/${LUMO_APP_ID}.metainfo.xml
  @ONLY)
configure_file(${LUMO_DIST}/lumo.6.in ${LUMO_GENERATED}/lumo.6 @ONLY)
configure_file(${LUMO_DIST}/lumo-check.1.in ${LUMO_GENERATED}/lumo-check.1 @ONLY)

install(FILES ${LUMO_GENERATED}/${LUMO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LUMO_GENERATED}/${LUMO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LUMO_GENERATED}/lumo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${LUMO_GENERATED}/lumo-check.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

file(GLOB LUMO_ICON_SIZES LIST_DIRECTORIES true RELATIVE ${LUMO_DIST}/icons ${LUMO_DIST}/icons/*)
foreach(size IN LISTS LUMO_ICON_SIZES)
  file(GLOB icon ${LUMO_DIST}/icons/${size}/lumo.*)
  get_filename_component(extension ${icon} LAST_EXT)
  install(FILES ${icon}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
    RENAME ${LUMO_APP_ID}${extension})
endforeach()

if(LUMO_BUILD_TESTS)
  # Reuses this build: installs it under a temporary DESTDIR and plays the installed copy.
  add_test(NAME InstalledGame.StartsFromItsPrefixAndItsDesktopFilesValidate
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_install.sh
      ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_VERSION} ${LUMO_APP_ID})
endif()
