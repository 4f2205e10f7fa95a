# The end-to-end runs: each script NAME.script, followed by NAME.restart.script when there
# is one (run after it on the same profile, as the next launch of the game). Both the
# native and the web test runs play them.
set(HAULROAD_E2E_DIR "${CMAKE_SOURCE_DIR}/tests/e2e")

# The names of the runs (the first scripts', without ".script").
function(haulroad_e2e_runs out)
  file(GLOB scripts CONFIGURE_DEPENDS "${HAULROAD_E2E_DIR}/*.script")
  set(names)
  foreach(script ${scripts})
    get_filename_component(file ${script} NAME)
    if(NOT file MATCHES "\\.restart\\.script$")
      get_filename_component(name ${script} NAME_WE)
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The script files of run `name`, in playing order.
function(haulroad_e2e_parts name out)
  set(parts "${HAULROAD_E2E_DIR}/${name}.script")
  if(EXISTS "${HAULROAD_E2E_DIR}/${name}.restart.script")
    list(APPEND parts "${HAULROAD_E2E_DIR}/${name}.restart.script")
  endif()
  set(${out} ${parts} PARENT_SCOPE)
endfunction()
