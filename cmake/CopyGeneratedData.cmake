# cmake -DFROM=<app folder> -DTO=<app folder> -DDELIVERED=<resources folder> -P CopyGeneratedData.cmake
# Copies the data one build's generators made into another build's
# application folder: every file but the programs and libraries (each build
# has its own) and the delivered files (each build copies its own from the
# sources). Files already equal are left alone, so their times stay.
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file IN LISTS files)
  if(EXISTS ${DELIVERED}/${file})
    continue()
  endif()
  file(READ ${FROM}/${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    continue()
  endif()
  get_filename_component(folder ${TO}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${FROM}/${file} ${TO}/${file} ONLY_IF_DIFFERENT)
endforeach()
