# Installation: the program, the theme checker and the importer in bin/, the data tree (the built copy with
# the display font) in share/blockquiz/, where the program finds it from any working folder,
# and what a desktop needs to list the game: a desktop entry, icons and AppStream metadata.
set(BQ_APP_ID de.blockquiz.Blockquiz)

install(TARGETS blockquiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(tool blockquiz-check-themes blockquiz-import)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# The guide for theme authors, with the importer's template and examples.
install(FILES ${CMAKE_SOURCE_DIR}/docs/THEMEN.md ${CMAKE_SOURCE_DIR}/docs/THEMES.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blockquiz)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/import DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blockquiz)
install(DIRECTORY ${BQ_DATA_DIR}/resources ${BQ_DATA_DIR}/scenes
        DESTINATION ${CMAKE_INSTALL_DATADIR}/blockquiz
        PATTERN "demo" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BQ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BQ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icon/blockquiz.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Drawn icons at fixed sizes, resources/icon/blockquiz-<size>.png, where they exist.
file(GLOB BQ_ICONS ${CMAKE_SOURCE_DIR}/resources/icon/blockquiz-*.png)
foreach(icon ${BQ_ICONS})
  string(REGEX MATCH "blockquiz-([0-9]+)\\.png$" _ ${icon})
  if(CMAKE_MATCH_1)
    install(FILES ${icon} RENAME blockquiz.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps)
  endif()
endforeach()

# cpack -G DEB: a Debian package for /usr, its library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME blockquiz)
set(CPACK_PACKAGE_VENDOR "Blockquiz")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz game for children where every answer drops a block")
set(CPACK_PACKAGE_DESCRIPTION
    "Blockquiz asks children multiple-choice questions in German. Every answer\nreleases one piece of a falling-block puzzle: a correct answer lets it land in\na very good place. Questions, pictures and sounds come in themes that\nteachers and parents can add.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Blockquiz developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
