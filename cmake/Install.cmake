# `cmake --install` and the Debian package (`cpack -G DEB` in the build folder): the game's
# executable, its assets, a desktop entry and an icon in the standard places.

if(NOT TARGET sevennotebooks)
  return()
endif()

install(TARGETS sevennotebooks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SN_ROOT}/assets/ DESTINATION ${SN_INSTALL_ASSETS_DIR})
install(FILES ${SN_ROOT}/packaging/sevennotebooks.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SN_ROOT}/assets/textures/notebook_5_blue.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME sevennotebooks.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sevennotebooks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person school game: collect seven notebooks and escape")
set(CPACK_PACKAGE_CONTACT "Seven Notebooks developers <developers@sevennotebooks.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
# The shared libraries' packages come from the executable's links; the window's GL and EGL
# libraries and the Mesa driver are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri")
include(CPack)

if(SN_BUILD_TESTS)
  add_test(NAME InstalledGame.PlaysFromAnyFolderWithItsOwnAssets
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/installed-game-test -DVERSION=${PROJECT_VERSION}
                   "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -P ${SN_ROOT}/cmake/InstalledGameTest.cmake)
endif()
