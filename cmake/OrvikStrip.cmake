# Install-time part of orvik_install_stripped(): strips ORVIK_STRIP_FILE, of the target type
# ORVIK_STRIP_TYPE, with the strip program ORVIK_STRIP, when the install strips.
if(NOT CMAKE_INSTALL_DO_STRIP)
  return()
endif()
if(ORVIK_STRIP_TYPE STREQUAL "STATIC_LIBRARY")
  set(what --strip-debug)
else()
  set(what --strip-unneeded)
endif()
execute_process(COMMAND ${ORVIK_STRIP} ${what} --remove-section=.comment --remove-section=.note "${ORVIK_STRIP_FILE}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot strip ${ORVIK_STRIP_FILE}")
endif()
