kerbline_test(kerbline_objectives_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Objectives_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Hazards_test.cpp
  LIBS kerbline_game_objectives kerbline_prefs
)
