# orvik_example(NAME SOURCES...): the program NAME from sources of the calling folder, linked
# with the engine and the examples' helpers (see orvik_example_program), and its run folder
# (see below).
function(orvik_example name)
  orvik_example_program(${name} ${ARGN})
  file(GLOB sprites CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sprites/*.txt)
  orvik_run_folder(${name} ${CMAKE_CURRENT_SOURCE_DIR}/ov-config.txt ${sprites})
endfunction()

# orvik_example_program(NAME SOURCES...): the program NAME, linked with the engine and the
# examples' helpers, built into bin/ below the calling folder's build folder, beside its run
# folder, where the engine's RunFolder finds its files from any working directory, as it finds
# the game's; build/bin/NAME is a link to it.
function(orvik_example_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE orvik ov_example_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${name}> ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
endfunction()

# orvik_run_folder(NAME CONFIG SPRITES...): the run folder of an example, the "run" folder below the
# calling folder's build folder, holding CONFIG as ov-config.txt, the SPRITES in sprites/, the font
# as ov-font.ttf and the synthesised sounds/; made by the target NAME_run_folder.
function(orvik_run_folder name config)
  set(run ${CMAKE_CURRENT_BINARY_DIR}/run)
  set(copy_sprites "")
  if(ARGN)
    set(copy_sprites COMMAND ${CMAKE_COMMAND} -E copy ${ARGN} ${run}/sprites)
  endif()
  add_custom_command(OUTPUT ${run}/.files
    COMMAND ${CMAKE_COMMAND} -E make_directory ${run}/sprites ${run}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVIK_FONT_SOURCE} ${run}/ov-font.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${config} ${run}/ov-config.txt
    ${copy_sprites}
    COMMAND ov-synth ${run}/sounds
    COMMAND ${CMAKE_COMMAND} -E touch ${run}/.files
    DEPENDS ${ORVIK_FONT_SOURCE} ${config} ${ARGN} ov-synth)
  add_custom_target(${name}_run_folder ALL DEPENDS ${run}/.files)
endfunction()

# orvik_run_folder_sound(NAME PROGRAM FILE): the sound FILE in the sounds/ of NAME's run folder
# (see orvik_run_folder), made by the build's program PROGRAM, which is given its path.
function(orvik_run_folder_sound name program file)
  set(sound ${CMAKE_CURRENT_BINARY_DIR}/run/sounds/${file})
  add_custom_command(OUTPUT ${sound}
    COMMAND ${program} ${sound}
    DEPENDS ${program} ${CMAKE_CURRENT_BINARY_DIR}/run/.files)
  add_custom_target(${name}_sound_${file} ALL DEPENDS ${sound})
endfunction()
