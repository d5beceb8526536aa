# The "docs" target: the engine's reference from its public headers (ORVIK_HEADERS, from
# OrvikInstall.cmake) into build/docs/html, made by Doxygen when it is installed.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  list(TRANSFORM ORVIK_HEADERS PREPEND ${ORVIK_INCLUDE_ROOT}/orvik/ OUTPUT_VARIABLE doc_inputs)
  string(JOIN " " doc_input_text ${doc_inputs})
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
    COMMAND ${CMAKE_COMMAND} -E env
      "ORVIK_DOCS_INPUT=${doc_input_text}"
      ORVIK_DOCS_OUTPUT=${CMAKE_BINARY_DIR}/docs
      ORVIK_DOCS_STRIP=${ORVIK_INCLUDE_ROOT}
      ${DOXYGEN_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Doxygen: the engine's reference in ${CMAKE_BINARY_DIR}/docs/html"
    VERBATIM)
endif()
