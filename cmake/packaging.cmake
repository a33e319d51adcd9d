# Installation (cmake --install) and the Debian package (cpack -G DEB).
# Layout: bin/autelia; share/autelia/ the files shipped with it (report templates, catalogue,
# location.NEW, the demo data folder, the user guide); the desktop entry, icons and AppStream
# metainfo where desktops look for them. The installed program keeps the user's data in the
# user's data folder (core::resolveProgramLayout).
include(GNUInstallDirs)

set(AUTELIA_APP_ID com.kelvora.Autelia)
set(AUTELIA_SHARE ${CMAKE_INSTALL_DATADIR}/autelia)

# The PNG sizes of the icon, rendered from its SVG by Qt's own SVG reader.
add_executable(autelia-icons ${PROJECT_SOURCE_DIR}/app/tools/icons_main.cpp)
target_link_libraries(autelia-icons PRIVATE Qt6::Gui)
set_target_properties(autelia-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(AUTELIA_ICON_SVG ${PROJECT_SOURCE_DIR}/app/icons/autelia.svg)
set(AUTELIA_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${AUTELIA_ICON_DIR}/256x256/apps/${AUTELIA_APP_ID}.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:autelia-icons>
          ${AUTELIA_ICON_SVG} ${AUTELIA_ICON_DIR} ${AUTELIA_APP_ID}
  DEPENDS autelia-icons ${AUTELIA_ICON_SVG} VERBATIM)
add_custom_target(autelia_icons ALL DEPENDS ${AUTELIA_ICON_DIR}/256x256/apps/${AUTELIA_APP_ID}.png)

install(TARGETS autelia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${AUTELIA_DIST_DIR}/location.NEW ${AUTELIA_DIST_DIR}/Kelvora_menu.i18n
        DESTINATION ${AUTELIA_SHARE})
install(FILES ${AUTELIA_DIST_DIR}/Data/DEMO.kvb DESTINATION ${AUTELIA_SHARE}/Data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/etat_fr ${PROJECT_SOURCE_DIR}/etat_Ar
                  ${PROJECT_SOURCE_DIR}/app/help DESTINATION ${AUTELIA_SHARE})
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${AUTELIA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${AUTELIA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${AUTELIA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${AUTELIA_APP_ID}.svg)
install(DIRECTORY ${AUTELIA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_PACKAGE_NAME autelia)
set(CPACK_PACKAGE_VENDOR "Kelvora")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Car-rental agency management (French and Arabic)")
set(CPACK_PACKAGE_DESCRIPTION
    "Autelia keeps a car-rental agency's fleet, customers, drivers, rental contracts, invoices,\n"
    "expenses and statistics, warns about maintenance and prints in French or Arabic.")
set(CPACK_PACKAGE_CONTACT "Kelvora <support@kelvora.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# Libraries the program links come from dpkg-shlibdeps; Qt's plugins, translations, fonts and
# icons are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6svg6, qt6-translations-l10n, fonts-noto-core, fonts-dejavu-core, breeze-icon-theme")
include(CPack)
