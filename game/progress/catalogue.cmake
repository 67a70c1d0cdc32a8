# kerbline_vehicle_catalogue: the garage's vehicle components and the save file they
# load at start and rewrite after every purchase and upgrade.
add_library(kerbline_vehicle_catalogue
  ${CMAKE_CURRENT_LIST_DIR}/SaveLoadVehiclesData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehiclesFile.cpp
)
target_link_libraries(kerbline_vehicle_catalogue PUBLIC kerbline_vehicle_records kerbline_engine kerbline_storage)
