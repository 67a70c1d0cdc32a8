kerbline_test(kerbline_game_garage_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LevelSelection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VehicleSelection_test.cpp
  LIBS kerbline_game_garage kerbline_ads)
