# kerbline_game_garage: the garage (vehicle selection, unlock, upgrade, gold store) and
# level selection with its pagers.
add_library(kerbline_game_garage
  ${CMAKE_CURRENT_LIST_DIR}/GarageCharge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GaragePanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSelectionPageType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleUnlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleUpgrade.cpp
)
target_link_libraries(kerbline_game_garage PUBLIC
  kerbline_game_progress kerbline_vehicle_catalogue kerbline_game_frontend kerbline_game_widgets
  kerbline_game_ads kerbline_engine kerbline_prefs kerbline_ui kerbline_input kerbline_analytics)
