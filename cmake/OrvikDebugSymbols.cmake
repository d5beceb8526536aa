# Install-time part of orvik_install_stripped(): keeps the debug information of the program
# ORVIK_DEBUG_SOURCE in lib/debug/.build-id/XX/REST.debug, named after its build ID, with the
# binary tools ORVIK_READELF and ORVIK_OBJCOPY.
execute_process(COMMAND ${ORVIK_READELF} -S "${ORVIK_DEBUG_SOURCE}" OUTPUT_VARIABLE sections RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT sections MATCHES "[.]debug_info")
  message(FATAL_ERROR "${ORVIK_DEBUG_SOURCE} was built without debug information: build it with "
    "-DORVIK_DEBUG_INFO=ON, as scripts/build.sh does for a whole build")
endif()
execute_process(COMMAND ${ORVIK_READELF} -n "${ORVIK_DEBUG_SOURCE}" OUTPUT_VARIABLE notes RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${ORVIK_DEBUG_SOURCE} has no build ID to name its debug information by")
endif()
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}")
set(debug_file "${folder}/${CMAKE_MATCH_2}.debug")
message(STATUS "Installing: ${debug_file}")
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND ${ORVIK_OBJCOPY} --only-keep-debug --compress-debug-sections "${ORVIK_DEBUG_SOURCE}" "${debug_file}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot keep the debug information of ${ORVIK_DEBUG_SOURCE}")
endif()
file(CHMOD "${debug_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${debug_file}")
