# What `cmake --install build --prefix DIR` puts in place: the game, its assets, and what a
# Linux desktop needs to list it (a .desktop entry, hicolor icons, AppStream metainfo).
set(app_id com.haulroad.game)
install(TARGETS haulroad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${HAULROAD_ASSET_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/haulroad")
install(FILES "${CMAKE_SOURCE_DIR}/dist/${app_id}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_SOURCE_DIR}/dist/${app_id}.metainfo.xml"
               "${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${app_id}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The icons tools/art/icon.py draws, one per hicolor size.
foreach(size 16 32 48 64 128 256)
  install(FILES "${HAULROAD_ASSET_DIR}/icons/haulroad-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${app_id}.png")
endforeach()
