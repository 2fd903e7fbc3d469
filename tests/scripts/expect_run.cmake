# Runs one program and checks how it ended:
#   cmake -DCMD="prog@@arg@@..." -DEXPECT_STATUS=N [-DEXPECT_OUTPUT="regex@@regex"]
#         [-DFORBID_OUTPUT="regex@@regex"] [-DEXPECT_FILES="a@@b"] [-DFORBID_FILES="c"]
#         [-DCHECK_FILE=f -DCHECK_PATTERNS="regex@@regex"] [-DCLEAN_DIR=d] -P expect_run.cmake
# Lists are separated by "@@" (a ';' would be split by add_test). Every
# EXPECT_OUTPUT pattern must match stdout and stderr taken together, and no
# FORBID_OUTPUT pattern may; the files
# are checked after the run (FORBID_FILES must not exist), and every
# CHECK_PATTERNS pattern must match the contents of CHECK_FILE. CLEAN_DIR is
# emptied first, so nothing from an earlier run can pass for this one's.
foreach(var CMD EXPECT_OUTPUT FORBID_OUTPUT EXPECT_FILES FORBID_FILES CHECK_PATTERNS)
  string(REPLACE "@@" ";" ${var} "${${var}}")
endforeach()
if(DEFINED CLEAN_DIR AND NOT CLEAN_DIR STREQUAL "")
  file(REMOVE_RECURSE "${CLEAN_DIR}")
endif()
foreach(f IN LISTS FORBID_FILES EXPECT_FILES)
  file(REMOVE "${f}")
endforeach()
execute_process(COMMAND ${CMD} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${all}")
endif()
foreach(pattern IN LISTS EXPECT_OUTPUT)
  if(NOT all MATCHES "${pattern}")
    message(FATAL_ERROR "output does not match '${pattern}':\n${all}")
  endif()
endforeach()
foreach(pattern IN LISTS FORBID_OUTPUT)
  if(all MATCHES "${pattern}")
    message(FATAL_ERROR "output matches '${pattern}':\n${all}")
  endif()
endforeach()
foreach(f IN LISTS EXPECT_FILES)
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "missing ${f}\n${all}")
  endif()
endforeach()
foreach(f IN LISTS FORBID_FILES)
  if(EXISTS "${f}")
    message(FATAL_ERROR "should not exist: ${f}")
  endif()
endforeach()
if(DEFINED CHECK_FILE AND NOT CHECK_FILE STREQUAL "")
  file(READ "${CHECK_FILE}" contents)
  foreach(pattern IN LISTS CHECK_PATTERNS)
    if(NOT contents MATCHES "${pattern}")
      message(FATAL_ERROR "${CHECK_FILE} does not match '${pattern}'")
    endif()
  endforeach()
endif()
