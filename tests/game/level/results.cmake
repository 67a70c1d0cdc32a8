kerbline_test(kerbline_game_results_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LevelComplete_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelFail_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameOver_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameOverStars_test.cpp
  # GameManager finds each level's GameLevel, whose code lives with the objectives.
  LIBS kerbline_game_results kerbline_game_level kerbline_game_objectives
)
