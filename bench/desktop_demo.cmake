haulroad_bench(desktop_demo hr_desktop hr_engine)
target_sources(desktop_demo PRIVATE alloc_counter.cpp drawn_window.cpp)
target_compile_definitions(desktop_demo PRIVATE DEMO_ASSET_DIR="${CMAKE_SOURCE_DIR}/tests/platform/desktop/demo/assets")
