haulroad_bench(trailer_bench hr_app hr_game)
target_compile_definitions(trailer_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
