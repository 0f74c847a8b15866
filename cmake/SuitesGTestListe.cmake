# Writes one add_test per suite of a GoogleTest program (see SuitesGTest.cmake), with the suite's
# labels (cmake/EtiquettesTests.cmake). A test that the label table names alone ("Suite.Test")
# is registered apart, and its suite without it.
cmake_policy(VERSION 3.25)
include("${SOURCES}/cmake/EtiquettesTests.cmake")
execute_process(COMMAND "${PROGRAMME}" --gtest_list_tests
                OUTPUT_VARIABLE sortie RESULT_VARIABLE code ERROR_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAMME} --gtest_list_tests failed (${code})")
endif()

# Each suite's labels, from the source that defines it.
file(GLOB_RECURSE fichiers "${SOURCES}/tests/*.cpp")
foreach(fichier IN LISTS fichiers)
  file(RELATIVE_PATH chemin "${SOURCES}/tests" "${fichier}")
  file(READ "${fichier}" texte)
  string(REGEX MATCHALL "\n(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ ]*[A-Za-z0-9_]+" definitions "\n${texte}")
  if(NOT definitions)
    continue()
  endif()
  vespra_etiquettes_source("${chemin}" "${texte}" etiquettes)
  foreach(d IN LISTS definitions)
    string(REGEX REPLACE ".*\\([ ]*" "" suite "${d}")
    set("etiquettes_${suite}" "${etiquettes}")
  endforeach()
endforeach()

# The labels of a suite as the program lists it (an instantiated suite carries a prefix, a typed
# one an index).
function(etiquettes_suite nom sortie)
  string(REGEX REPLACE "^[^/]+/([^/]+)$" "\\1" base "${nom}")
  string(REGEX REPLACE "/[0-9]+$" "" base "${base}")
  vespra_etiquettes_table("${base}" table)
  set(e ${etiquettes_${base}} ${table} ${ETIQUETTES_PROGRAMME})
  list(REMOVE_DUPLICATES e)
  set(${sortie} "${e}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lignes "${sortie}")
set(texte "")
set(suite "")
# Closes the suite read so far: its add_test, less the tests registered apart.
macro(ecrire_suite)
  if(NOT suite STREQUAL "")
    etiquettes_suite("${suite}" etiquettes)
    set(filtre "${suite}.*")
    if(apart)
      string(REPLACE ";" ":" exclus "${apart}")
      set(filtre "${filtre}-${exclus}")
    endif()
    string(APPEND texte
      "add_test([=[${suite}]=] [=[${PROGRAMME}]=] [=[--gtest_filter=${filtre}]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONNEMENT}]=] LABELS [=[${etiquettes}]=])\n")
    foreach(t IN LISTS apart)
      vespra_etiquettes_table("${t}" propres)
      set(e ${etiquettes} ${propres})
      list(REMOVE_DUPLICATES e)
      string(APPEND texte
        "add_test([=[${t}]=] [=[${PROGRAMME}]=] [=[--gtest_filter=${t}]=])\n"
        "set_tests_properties([=[${t}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONNEMENT}]=] LABELS [=[${e}]=])\n")
    endforeach()
  endif()
endmacro()
foreach(ligne IN LISTS lignes)
  # A suite line starts in the first column and ends with a dot (a typed or parameterised suite
  # carries a comment after it); its tests follow, indented.
  if(ligne MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    ecrire_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(apart)
  elseif(ligne MATCHES "^  ([^ #]+)" AND NOT suite STREQUAL "")
    if("${suite}.${CMAKE_MATCH_1}" IN_LIST VESPRA_TESTS_A_PART)
      list(APPEND apart "${suite}.${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
ecrire_suite()
file(WRITE "${SORTIE}.tmp" "${texte}")
file(RENAME "${SORTIE}.tmp" "${SORTIE}")
