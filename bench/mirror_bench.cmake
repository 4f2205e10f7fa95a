haulroad_bench(mirror_bench hr_app hr_game hr_desktop)
target_compile_definitions(mirror_bench PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
target_sources(mirror_bench PRIVATE drawn_window.cpp)
