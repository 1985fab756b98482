# Writes the header that stamps the version text: the project's version, then "+" and the commit of the source
# folder when git can tell. Run at every build; the header is rewritten only when its text changes, so an unchanged
# revision recompiles nothing. Called with -DSOURCE_DIR=, -DVERSION= and -DOUTPUT=.
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE found)
set(text "${VERSION}")
if(found EQUAL 0 AND revision MATCHES "^[0-9a-f]+$")
  string(APPEND text "+${revision}")
endif()
set(content "#pragma once\n#define ORVO_BUILD_VERSION \"${text}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
