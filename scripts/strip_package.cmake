# Run by cpack before it packs the staged installation: strips the program
# as Debian's dh_strip does, with the sections that only name the compiler
# (.comment, .note) removed as well.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "strip_package.cmake: no program in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip_package.cmake: strip ${program} failed")
  endif()
endforeach()
