# Writes one add_test per suite of a GoogleTest program (see SuitesGTest.cmake).
execute_process(COMMAND "${PROGRAMME}" --gtest_list_tests
                OUTPUT_VARIABLE sortie RESULT_VARIABLE code ERROR_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAMME} --gtest_list_tests failed (${code})")
endif()
string(REPLACE "\n" ";" lignes "${sortie}")
set(texte "")
foreach(ligne IN LISTS lignes)
  # A suite line starts in the first column and ends with a dot (a typed or parameterised suite
  # carries a comment after it).
  if(ligne MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND texte
      "add_test([=[${suite}]=] [=[${PROGRAMME}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONNEMENT}]=])\n")
  endif()
endforeach()
file(WRITE "${SORTIE}.tmp" "${texte}")
file(RENAME "${SORTIE}.tmp" "${SORTIE}")
