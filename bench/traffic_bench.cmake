haulroad_bench(traffic_bench hr_app hr_game)
target_compile_definitions(traffic_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
