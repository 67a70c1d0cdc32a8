kerbline_test(kerbline_vehicle_catalogue_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VehiclesFile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveLoadVehiclesData_test.cpp
  LIBS kerbline_vehicle_catalogue)
