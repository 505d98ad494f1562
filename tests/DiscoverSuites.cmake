# Writes one ctest entry per test suite (a filter on the suite's cases), so
# that a test process loads the asset library once for all of them.
execute_process(COMMAND "${TEST_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_EXE} failed: ${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script "add_test([=[${suite}]=] \"${TEST_EXE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY \"${WORK_DIR}\")\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
