# Installs the build into a fresh prefix and plays a whole autoplay game headless with the
# installed executable from the root folder, without SN_ASSETS: the game must find its installed
# assets from its own location. Also checks --version and the desktop entry and icon.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -DVERSION=<x.y.z>
#         [-DEMULATOR=<command;args>] -P InstalledGameTest.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(file bin/sevennotebooks share/applications/sevennotebooks.desktop
        share/icons/hicolor/128x128/apps/sevennotebooks.png
        share/sevennotebooks/assets/scenes/School.json)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

set(game ${EMULATOR} ${PREFIX}/bin/sevennotebooks)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SN_ASSETS ${game} --version
                WORKING_DIRECTORY / OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "sevennotebooks ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}' (status ${status})")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SN_ASSETS ${game} --headless --autoplay
                        --autoplay-debug --data-dir ${PREFIX}/data --log ${PREFIX}/run.log
                WORKING_DIRECTORY / RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 600)
file(READ ${PREFIX}/run.log log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game's autoplay run failed (${status}): ${err}")
endif()
string(FIND "${log}" "Assets: ${PREFIX}/share/sevennotebooks/assets" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not use its installed assets:\n${log}")
endif()
file(REMOVE_RECURSE ${PREFIX})
