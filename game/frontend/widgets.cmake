# Counters, bars and text effects shared by the result panels, objectives and garage.
add_library(kerbline_game_widgets
  ${CMAKE_CURRENT_LIST_DIR}/Bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountStep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlidingNumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarsFX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextEffects.cpp
)
target_link_libraries(kerbline_game_widgets PUBLIC kerbline_engine kerbline_ui)
