# morivanta_add_resources(<target> <name> <qt_add_resources options...>)
# Qt's resources, compiled into <target>. Their generated code registers the
# data by a static whose destructor runs at exit, which is harmless there.
function(morivanta_add_resources target name)
  qt_add_resources(${target} ${name} ${ARGN})
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/.rcc/qrc_${name}.cpp TARGET_DIRECTORY ${target}
    PROPERTIES COMPILE_OPTIONS "${MORIVANTA_EXIT_DESTRUCTORS_ALLOWED}")
endfunction()
