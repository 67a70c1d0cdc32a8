kerbline_test(kerbline_game_flow_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Toggles_test.cpp
  LIBS kerbline_game_flow
)
