vt_test(test_render engine/render vt_render PkgConfig::VT_EPOXY PkgConfig::VT_SDL2)
add_test(NAME app.screenshot_option
         COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek> -DOUT=${CMAKE_BINARY_DIR}/test-output/render/sandbox.png
                 -DDATA=${CMAKE_BINARY_DIR}/test-output/render/app-data -P ${CMAKE_CURRENT_LIST_DIR}/screenshot_option.cmake)
add_test(NAME app.screenshot_pbuffer_fallback
         COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek> -DOUT=${CMAKE_BINARY_DIR}/test-output/render/sandbox_pbuffer.png
                 -DDATA=${CMAKE_BINARY_DIR}/test-output/render/app-data-pbuffer -DGL_CONTEXT=pbuffer
                 -P ${CMAKE_CURRENT_LIST_DIR}/screenshot_option.cmake)
