# Fails when one of LIBRARIES (a ;-list of files) loads, directly or through
# another library, the widget toolkit or the desktop's secret store: the
# libraries and programs without windows must run where neither is wanted.
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ldd ${library} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot read ${library}")
  endif()
  if(loaded MATCHES "(libQt6Widgets|keychain)[^ ]*")
    message(FATAL_ERROR "${library} loads ${CMAKE_MATCH_0}")
  endif()
endforeach()
