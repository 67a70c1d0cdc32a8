kerbline_test(kerbline_game_widgets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Bar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointBar_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEffects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlidingNumber_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarsFX_test.cpp
  LIBS kerbline_game_widgets
)
