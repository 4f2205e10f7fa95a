haulroad_bench(level_bot_bench hr_app hr_game)
target_sources(level_bot_bench PRIVATE alloc_counter.cpp)
target_compile_definitions(level_bot_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
