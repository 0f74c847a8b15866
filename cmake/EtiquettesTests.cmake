# CTest labels, so that a subset runs by what it checks (`ctest -L oracle`, `ctest -LE lent`):
# CONTRIBUTING.md lists them. Read both by CMakeLists.txt (the script checks, fuzz replays and the
# benchmark run) and by SuitesGTestListe.cmake (the GoogleTest suites, listed after each link).
#
# A suite takes the labels of its file's folder (tests/core -> core, tests/techniques/returns ->
# techniques and returns ...), "hors-ecran" when its program draws on the offscreen platform,
# "oracle" when its file checks against another program or a published source (swetest, zdump,
# the books' tables, byte fixtures), and then those this table gives it.

# Suite (or "Suite.Test", registered apart from its suite) and the labels it adds, apart by spaces.
#   balayage          a test over the whole window registry
#   lent              more than ten CPU-seconds in the ordinary build
#   hors-sanitiseurs  left out of the sanitized run (scripts/test-sanitized.sh): its rule holds
#                     in the ordinary suite, and under AddressSanitizer every window is opened,
#                     its computing buttons pressed and its pages printed by the one sweep kept
#                     there (FenetresLaissentLeTheme); a timing means nothing there either.
set(VESPRA_ETIQUETTES_SUITES
  Surimpression                                        "balayage lent hors-sanitiseurs"
  SurimpressionPages                                   "balayage lent hors-sanitiseurs"
  SurimpressionRoues                                   "balayage lent hors-sanitiseurs"
  SurimpressionMarques                                 "balayage hors-sanitiseurs"
  SurimpressionSynastrie                               "balayage lent hors-sanitiseurs"
  SurimpressionHoraire                                 "balayage hors-sanitiseurs"
  SurimpressionTables                                  "balayage hors-sanitiseurs"
  SurimpressionGraphes                                 "balayage hors-sanitiseurs"
  SurimpressionControle                                "hors-sanitiseurs"
  GeometrieFenetres                                    "balayage lent hors-sanitiseurs"
  RegistresLarges                                      "balayage hors-sanitiseurs"
  FenetresLaissentLeTheme                              "balayage lent"
  # Three chart windows looked at, pixel for pixel, around each window: one sweep of the kind is
  # enough under the sanitizers.
  FenetresLaissentLeTheme.NoWindowChangesAnotherChartWindowsPicture "balayage lent hors-sanitiseurs"
  FenetresRecalculees                                  "balayage lent"
  FenetresEphemeridesAbimees                           "balayage lent"
  FenetresFermeesEnAction                              "balayage lent"
  ClicsEchoues                                         "balayage lent hors-sanitiseurs"
  PeinturesSansBibliotheque                            "balayage lent hors-sanitiseurs"
  BalayageMenus                                        "balayage lent"
  FenetresDeuxADeux                                    "balayage lent hors-sanitiseurs"
  ThemeDeLaCommande                                    "balayage lent hors-sanitiseurs"
  CalculDeLaFenetreTheme                               "balayage lent hors-sanitiseurs"
  ActivationRendue                                     "balayage hors-sanitiseurs"
  PagesDesFenetres                                     "balayage lent hors-sanitiseurs"
  MenusEnService                                       "balayage lent"
  MenusEnService.WindowsOpenedTenTimesAreFreedOnClosing "balayage lent hors-sanitiseurs"
  IndexTechniquesAides                                 "balayage hors-sanitiseurs"
  HorlogeFenetres                                      "balayage hors-sanitiseurs"
  # Windows closed during their search, its turns after the close counted against a slowed library.
  FermetureDurantRecherche                             "balayage lent hors-sanitiseurs"
  # A check that reads the program's sources: nothing a sanitizer watches runs in it.
  BalayageUnique                                       "hors-sanitiseurs"
  BoucleEvenementsSources                              "hors-sanitiseurs"
  LignesDuCadre                                        "hors-sanitiseurs"
  NomsDesNotes                                         "hors-sanitiseurs"
  # Checks against swetest run many times over, and the runs of whole programs.
  NewProgress                                          "lent"
  EphemCalculsTest                                     "lent"
  EvenementsTrouvesUneFois                             "lent"
  GraphePhases                                         "lent"
  PrTertTest                                           "lent"
  CielCalculs                                          "lent"
  Statistiques                                         "lent"
  RecherchesEphemeridesAbimees                         "lent"
  ReglagesAChaqueEchec                                 "lent"
  bench.EveryBenchmarkRunsToItsEnd                     "lent"
  bench.CeilingsHoldUnderCallgrind                     "lent"
  FenetreHorizon.AFullTurnOfOneMinuteFramesBringsTheTimeBoxBack "lent"
  tools.TablesRegenerateFromTheEphemeris.Modern        "lent"
  tools.TablesRegenerateFromTheEphemeris.BeforeOurEra  "lent"
  tools.TablesRegenerateFromTheEphemeris.AfterAD3000   "lent"
  tools.AtlasTownsAgreeWithCountriesAndZones           "lent"
)

# The GoogleTest tests registered apart from their suite (their names carry a dot).
set(VESPRA_TESTS_A_PART)
foreach(i RANGE 0 100 2)
  list(LENGTH VESPRA_ETIQUETTES_SUITES n)
  if(i GREATER_EQUAL n)
    break()
  endif()
  list(GET VESPRA_ETIQUETTES_SUITES ${i} nom)
  if(nom MATCHES "\\.")
    list(APPEND VESPRA_TESTS_A_PART "${nom}")
  endif()
endforeach()

# The labels the table gives `nom`, in `sortie`.
function(vespra_etiquettes_table nom sortie)
  set(resultat)
  list(LENGTH VESPRA_ETIQUETTES_SUITES n)
  math(EXPR dernier "${n} - 2")
  foreach(i RANGE 0 ${dernier} 2)
    list(GET VESPRA_ETIQUETTES_SUITES ${i} cle)
    if(cle STREQUAL nom)
      math(EXPR j "${i} + 1")
      list(GET VESPRA_ETIQUETTES_SUITES ${j} e)
      string(REPLACE " " ";" e "${e}")
      list(APPEND resultat ${e})
    endif()
  endforeach()
  set(${sortie} "${resultat}" PARENT_SCOPE)
endfunction()

# The labels of a test source, from its path under tests/ and its text, in `sortie`.
function(vespra_etiquettes_source chemin texte sortie)
  set(resultat)
  if(chemin MATCHES "^techniques/([^/]+)/")
    list(APPEND resultat techniques "${CMAKE_MATCH_1}")
  elseif(chemin MATCHES "^([^/]+)/")
    set(dossier "${CMAKE_MATCH_1}")
    if(dossier STREQUAL "data")
      set(dossier donnees)
    elseif(dossier STREQUAL "drawing")
      set(dossier dessin)
    elseif(dossier STREQUAL "platform")
      set(dossier plateforme)
    elseif(dossier STREQUAL "techniques")
      set(dossier techniques)
    endif()
    list(APPEND resultat "${dossier}")
  endif()
  if(texte MATCHES "[Ss]wetest|SweTest|zdump|fixtures/|DuLivre|TablesLivrees")
    list(APPEND resultat oracle)
  endif()
  # A suite that builds windows: the window tests' own helpers, or a widget made by the test.
  if(texte MATCHES "PrincipaleEssai\\.h|FenetreThemeEssai\\.h|CreerFenetreEnregistree|->show\\(\\)|TForm[A-Za-z0-9_]+ [a-z]")
    list(APPEND resultat fenetres)
  endif()
  set(${sortie} "${resultat}" PARENT_SCOPE)
endfunction()
