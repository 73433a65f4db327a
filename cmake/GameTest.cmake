# goo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [DISPLAY])
# One GoogleTest executable registered as one CTest test. Tests run headless on SDL's
# offscreen video and dummy audio drivers, each with a private HOME so that preferences
# never touch the user's own. DISPLAY tests use the X11 driver of the display that the
# test command provides (Xvfb in CI) and are skipped when there is none.
function(goo_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  goo_target_warnings(${T_NAME})
  add_dependencies(${T_NAME} goo_assets)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(home ${CMAKE_BINARY_DIR}/testhome/${T_NAME})
  set(env "HOME=${home}" "XDG_DATA_HOME=${home}/.local/share" "SDL_AUDIODRIVER=dummy"
          "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(T_DISPLAY)
    list(APPEND env "SDL_VIDEODRIVER=x11")
    # The display's one pointer is warped and clicked by these tests: one at a time.
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK goo_display)
  else()
    # Without framebuffer acceleration the offscreen driver never loads Mesa, whose
    # allocations the leak checker cannot attribute.
    list(APPEND env "SDL_VIDEODRIVER=offscreen" "SDL_RENDER_DRIVER=software"
                    "SDL_FRAMEBUFFER_ACCELERATION=0")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
