haulroad_bench(bus_bench hr_app hr_game)
target_compile_definitions(bus_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
