# The soak is a plain program, not a benchmark: it plays levels for a stated time.
add_executable(haulroad_soak soak.cpp)
target_link_libraries(haulroad_soak PRIVATE hr_app hr_game)
target_compile_definitions(haulroad_soak PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
