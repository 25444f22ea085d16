# Fails when one of LIBRARIES (a ;-list of programs and libraries) loads,
# directly or through another library, a library whose name matches PATTERN.
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ldd ${library} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot read ${library}")
  endif()
  if(loaded MATCHES "(${PATTERN})[^ ]*")
    message(FATAL_ERROR "${library} loads ${CMAKE_MATCH_0}")
  endif()
endforeach()
