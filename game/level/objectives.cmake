# Objectives, hazards, pickups and the scripted triggers of a level.
add_library(kerbline_game_objectives
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Barrier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Car.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DestroyObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirePipeController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameOverTriger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnCharacterPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowerUps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThroughWater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeManager.cpp
)
target_link_libraries(kerbline_game_objectives PUBLIC
  kerbline_game_level kerbline_game_widgets kerbline_game_frontend kerbline_physics
  kerbline_minimap kerbline_vehicle kerbline_character kerbline_input kerbline_audio)
