if(TARGET hr_desktop)
  haulroad_bench(window_frame_allocs hr_app hr_game hr_desktop)
  target_sources(window_frame_allocs PRIVATE alloc_counter.cpp)
  target_compile_definitions(window_frame_allocs PRIVATE HAULROAD_ASSET_DIR="${HAULROAD_ASSET_DIR}")
  # A steady windowed frame allocates nothing (when there is a way to open a window).
  find_program(XVFB_RUN xvfb-run)
  if(HAULROAD_TESTS AND XVFB_RUN)
    add_test(NAME windowed_gameplay_frame_allocates_nothing
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:window_frame_allocs> 60)
    # Started early (a high cost): it is one of the longest tests.
    set_tests_properties(windowed_gameplay_frame_allocates_nothing PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 600 COST 100)
  endif()
endif()
