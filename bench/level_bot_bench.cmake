haulroad_bench(level_bot_bench hr_app hr_game)
target_compile_definitions(level_bot_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
