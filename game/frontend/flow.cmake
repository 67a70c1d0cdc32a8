# The scene flow, the settings panels and control schemes, and the small reusable
# behaviours of the menus.
add_library(kerbline_game_flow
  flow/LevelLoader.cpp
  flow/Loading.cpp
  flow/MainMenu.cpp
  flow/PlayerName.cpp
  flow/Splash.cpp
  settings/QualitySwitch.cpp
  settings/SchemeToggles.cpp
  settings/SetControls.cpp
  settings/SettingButtonTypeDialogue.cpp
  settings/SettingDialogue.cpp
  settings/SettingToggleTypeDialogue.cpp
  settings/SoundSetting.cpp
  toggles/ChangeImageOnClick.cpp
  toggles/ChangeObjects.cpp
  toggles/IndicatorOnOffSprite.cpp
  toggles/ObjectArray.cpp
  toggles/OnOffButton.cpp
  toggles/RotateObject.cpp
  toggles/SelfDestroy.cpp
  toggles/SelfHide.cpp
  toggles/ToggleButton.cpp
  toggles/ToggleButtons.cpp
  toggles/ToggleObjects.cpp
)
target_link_libraries(kerbline_game_flow PUBLIC
  kerbline_game_frontend kerbline_engine kerbline_ui kerbline_tween kerbline_vehicle kerbline_prefs
  kerbline_analytics kerbline_input kerbline_audio)
