# The level's result panels and the summary screen.
add_library(kerbline_game_results
  ${CMAKE_CURRENT_LIST_DIR}/GameOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameOverStars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelComplete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelResult.cpp
)
target_link_libraries(kerbline_game_results PUBLIC
  kerbline_game_level kerbline_game_widgets kerbline_game_progress kerbline_game_ads
  kerbline_audio kerbline_prefs kerbline_ui)
