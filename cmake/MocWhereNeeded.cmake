# moc runs for a target only where one of its files declares a class or
# namespace for Qt's meta-objects. Each target with AUTOMOC otherwise pays for
# a step that asks the compiler for its macros and reads every file, about
# half a second of a core for each of well over a hundred targets, and
# another compile of an empty file. The files read are those moc itself
# would: each source and the header of the same name beside it.

function(morivanta_moc_where_needed directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed OFF)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
      foreach(file IN ITEMS ${source} ${header})
        # A file made during the build is not there to read: moc decides.
        if(NOT EXISTS ${file})
          if(file STREQUAL source)
            set(needed ON)
          endif()
          continue()
        endif()
        file(STRINGS ${file} declarations LIMIT_COUNT 1
          REGEX "Q_(OBJECT|GADGET|NAMESPACE|PLUGIN_METADATA)")
        if(declarations)
          set(needed ON)
          break()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC ${needed})
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    morivanta_moc_where_needed(${folder})
  endforeach()
endfunction()
