kerbline_test(kerbline_vehicle_records_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VehicleInfoCodec_test.cpp
  LIBS kerbline_vehicle_records)

# The .NET round trips live with the interop material; they need the codec built here.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/interop ${CMAKE_CURRENT_BINARY_DIR}/interop)
