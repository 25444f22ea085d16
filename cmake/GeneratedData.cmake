# morivanta_generated_data(<target> GENERATORS <tools...> <add_custom_command arguments...>)
# A target that makes data of the application folder (or beside it) with the
# project's own generator programs. The arguments from OUTPUT on are those of
# add_custom_command; the target builds with `all`.
#
# A build configured with -DMORIVANTA_GENERATED_DATA_FROM=<plain build folder>
# (the sanitizer builds) neither builds nor runs the generators, which there
# would only make the same files slower: every such target copies what the
# plain build made, its outputs and the application folder's data.
set(MORIVANTA_GENERATED_DATA_FROM "" CACHE PATH
  "A build folder whose generated data this build copies instead of making it")

if(MORIVANTA_GENERATED_DATA_FROM)
  get_filename_component(MORIVANTA_GENERATED_DATA_FROM "${MORIVANTA_GENERATED_DATA_FROM}" ABSOLUTE)
  if(NOT EXISTS "${MORIVANTA_GENERATED_DATA_FROM}/app")
    message(FATAL_ERROR "${MORIVANTA_GENERATED_DATA_FROM}/app is missing: build that tree first")
  endif()
  # Runs every time; the script copies only files that differ.
  add_custom_target(morivanta_copied_data
    COMMAND ${CMAKE_COMMAND} -DFROM=${MORIVANTA_GENERATED_DATA_FROM}/app -DTO=${MORIVANTA_APP_DIR}
      -DDELIVERED=${PROJECT_SOURCE_DIR}/resources
      -P ${PROJECT_SOURCE_DIR}/cmake/CopyGeneratedData.cmake
    COMMENT "Copying the generated data of ${MORIVANTA_GENERATED_DATA_FROM}")
endif()

function(morivanta_generated_data target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "GENERATORS;OUTPUT")
  # OUTPUT swallowed the custom command's other keywords: split them off.
  list(FIND ARG_OUTPUT COMMAND command_at)
  list(SUBLIST ARG_OUTPUT 0 ${command_at} outputs)
  list(SUBLIST ARG_OUTPUT ${command_at} -1 command)
  if(NOT MORIVANTA_GENERATED_DATA_FROM)
    add_custom_command(OUTPUT ${outputs} ${command})
    add_custom_target(${target} ALL DEPENDS ${outputs})
    return()
  endif()
  # Outputs outside the application folder (pictures built into a program,
  # stamps) are copied one by one; the folder's data comes in one copy.
  set_target_properties(${ARG_GENERATORS} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  set(copies)
  foreach(output IN LISTS outputs)
    file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${output})
    set(original ${MORIVANTA_GENERATED_DATA_FROM}/${relative})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${original} ${output}
      DEPENDS ${original} morivanta_copied_data)
    list(APPEND copies ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
