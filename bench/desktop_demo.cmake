haulroad_bench(desktop_demo hr_desktop hr_engine)
target_compile_definitions(desktop_demo PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
