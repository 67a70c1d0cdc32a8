# kerbline_vehicle_records: the vehicle record and its save-file encoding, free of the
# engine so the codec can be tested, fuzzed and benchmarked alone.
add_library(kerbline_vehicle_records
  ${CMAKE_CURRENT_LIST_DIR}/VehicleInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleInfoCodec.cpp
)
target_link_libraries(kerbline_vehicle_records PUBLIC kerbline_nrbf)
