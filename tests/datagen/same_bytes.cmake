# Runs a generator into a fresh folder and fails unless every file it wrote is, byte for byte,
# the one the build's own run of it wrote into the programs' assets folder: two runs of the
# same sources give the same bytes. Arguments: COMMAND (a list, the output folder given as
# OUT), WORK (a scratch folder of the test's own), BUILT (the programs' assets folder).
file(REMOVE_RECURSE ${WORK})
string(REPLACE "OUT" "${WORK}/assets" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed: ${result}")
endif()
file(GLOB_RECURSE files RELATIVE ${WORK}/assets ${WORK}/assets/*)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "nothing was written")
endif()
foreach(file ${files})
  if(NOT EXISTS ${BUILT}/${file})
    message(FATAL_ERROR "${file} is not among what the build's run wrote")
  endif()
  # Hashed here rather than compared by a process a file: there are hundreds of them.
  file(SHA256 ${WORK}/assets/${file} written)
  file(SHA256 ${BUILT}/${file} built)
  if(NOT written STREQUAL built)
    message(FATAL_ERROR "${file} differs from what the build's run wrote")
  endif()
endforeach()
message(STATUS "${count} files alike")
