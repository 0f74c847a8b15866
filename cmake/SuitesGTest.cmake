# Registers a GoogleTest program with CTest as one test per suite rather than one per test.
# Each window test process pays for starting Qt, loading the fonts and opening its first window
# (about a CPU-second); run once per test, that start cost was a third of the suite's time. A suite
# runs in one process, in its own order, so its tests must not rely on what another suite left.
#
# The suites are listed after each link, by the program itself, into a file CTest includes, each
# with its labels (`etiquettes`, and those of cmake/EtiquettesTests.cmake).
function(vespra_tests_par_suite cible etiquettes)
  set(liste "${CMAKE_CURRENT_BINARY_DIR}/${cible}_suites.cmake")
  add_custom_command(OUTPUT "${liste}"
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${CMAKE_COMMAND} -D "PROGRAMME=$<TARGET_FILE:${cible}>" -D "SORTIE=${liste}"
                             -D "ENVIRONNEMENT=${ARGN}" -D "SOURCES=${CMAKE_SOURCE_DIR}"
                             -D "ETIQUETTES_PROGRAMME=${etiquettes}"
                             -P "${CMAKE_SOURCE_DIR}/cmake/SuitesGTestListe.cmake"
    DEPENDS ${cible} "${CMAKE_SOURCE_DIR}/cmake/SuitesGTestListe.cmake"
            "${CMAKE_SOURCE_DIR}/cmake/EtiquettesTests.cmake"
    VERBATIM)
  add_custom_target(${cible}_suites ALL DEPENDS "${liste}")
  # Before the first build there is no list yet: CTest then finds no test of this program.
  set(relais "${CMAKE_CURRENT_BINARY_DIR}/${cible}_suites_relais.cmake")
  file(WRITE "${relais}" "if(EXISTS [=[${liste}]=])\n  include([=[${liste}]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${relais}")
endfunction()
