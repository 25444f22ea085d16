# A tree of folders each building the library named as the folder,
# <prefix>_<folder>; a folder may build a second one as well,
# <prefix>_<folder>_<PART>. The folder names the library, and the check after
# the folders holds each folder to it.
function(morivanta_folder_library prefix type)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "PART" "")
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(name ${prefix}_${folder})
  if(ARG_PART)
    string(APPEND name _${ARG_PART})
  endif()
  add_library(${name} ${type} ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# Fails configuring where a folder of the current one, but those named after
# EXCEPT, builds no library <prefix>_<folder>, or a library of <type> named
# otherwise.
function(morivanta_check_folder_libraries prefix type)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "EXCEPT")
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*)
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE here)
  foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder} OR folder IN_LIST ARG_EXCEPT)
      continue()
    endif()
    if(NOT TARGET ${prefix}_${folder})
      message(FATAL_ERROR "${here}/${folder}/ builds no library ${prefix}_${folder}")
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(target_type ${target} TYPE)
      if(target_type STREQUAL type AND NOT target MATCHES "^${prefix}_${folder}(_[a-z]+)?$")
        message(FATAL_ERROR "${here}/${folder}/ builds ${target}, not named as the folder")
      endif()
    endforeach()
  endforeach()
endfunction()
