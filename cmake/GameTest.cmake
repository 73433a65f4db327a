include(GoogleTest)

# goo_test_environment(<name> <env-var> <offscreen-var>): the environment of the test <name>
# (a private HOME and TMPDIR, dummy audio, the leak checker's suppressions) into <env-var>, and
# that of SDL's offscreen video with the software renderer into <offscreen-var>.
function(goo_test_environment name env_var offscreen_var)
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  set(tmp ${CMAKE_BINARY_DIR}/testtmp/${name})
  file(MAKE_DIRECTORY ${tmp})
  set(${env_var} "HOME=${home}" "XDG_DATA_HOME=${home}/.local/share" "TMPDIR=${tmp}" "SDL_AUDIODRIVER=dummy"
                 "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      PARENT_SCOPE)
  # Without framebuffer acceleration the offscreen driver never loads Mesa, whose
  # allocations the leak checker cannot attribute.
  set(${offscreen_var} "SDL_VIDEODRIVER=offscreen" "SDL_RENDER_DRIVER=software" "SDL_FRAMEBUFFER_ACCELERATION=0"
      PARENT_SCOPE)
endfunction()

# goo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [DISPLAY [SCREENS <WxH...>] [OPENGL]]
#               [EACH_CASE | SHARDS <n>])
# One GoogleTest executable registered as one CTest test. Tests run headless on SDL's
# offscreen video and dummy audio drivers, each with a private HOME and temporary folder
# (TMPDIR), so that preferences never touch the user's own and temporary files never meet
# those of another test or of another build's run on the same machine. DISPLAY tests use
# the X11 driver on an Xvfb display of their own, started for the one test, so that tests
# running side by side never share a pointer or keyboard focus; there, a missing display
# is a failure (run by hand without a display, they skip themselves). With EACH_CASE
# (offscreen only), every case of the executable is a CTest test of its own,
# "<name>/<suite>.<case>", listed when CTest starts, so a long table of cases runs side by
# side; those cases share HOME and TMPDIR and must keep their files apart themselves.
# SHARDS (offscreen only): the cases are split over <n> CTest tests, "<name>/shard<i>", each
# one process running every n-th case (GoogleTest's sharding), so that a long table runs
# side by side without paying the program's start-up once per case; they share HOME and
# TMPDIR as with EACH_CASE.
# SCREENS runs a DISPLAY test once on an Xvfb screen of each size, as "<name>/<WxH>", each
# with its own HOME and TMPDIR (the screen is 1280x1024 without it). OPENGL: the program
# draws through the renderer SDL picks on a player's machine, which loads Mesa; the leak
# checker cannot tell Mesa's allocations from ours and is off.
function(goo_add_test)
  cmake_parse_arguments(T "DISPLAY;EACH_CASE;OPENGL" "NAME;SHARDS" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  goo_target_warnings(${T_NAME})
  add_dependencies(${T_NAME} goo_assets)
  # One CTest test per screen size of a DISPLAY test, else one without a size.
  set(runs ${T_NAME})
  if(T_SCREENS)
    list(TRANSFORM T_SCREENS PREPEND ${T_NAME}/ OUTPUT_VARIABLE runs)
  endif()
  foreach(run IN LISTS runs)
    goo_test_environment(${run} env offscreen)
    if(T_EACH_CASE)
      # The discovery spreads list-valued properties over arguments, but starts the cases and
      # the listing through the target's emulator: env brings the environment that way.
      set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env};${offscreen}")
      gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}/" DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                           DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
      return()
    endif()
    if(T_SHARDS)
      math(EXPR last_shard "${T_SHARDS} - 1")
      foreach(shard RANGE ${last_shard})
        add_test(NAME ${T_NAME}/shard${shard} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME}/shard${shard} PROPERTIES TIMEOUT 300 ENVIRONMENT
          "${env};${offscreen};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
      return()
    endif()
    if(T_OPENGL)
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    endif()
    if(T_DISPLAY)
      add_test(NAME ${run}
               COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run-on-own-display.sh $<TARGET_FILE:${T_NAME}>)
      list(APPEND env "SDL_VIDEODRIVER=x11" "GOO_DISPLAY_REQUIRED=1")
      if(T_SCREENS)
        string(REPLACE "${T_NAME}/" "" screen ${run})
        list(APPEND env "GOO_TEST_SCREEN=${screen}")
      endif()
    else()
      add_test(NAME ${run} COMMAND ${T_NAME})
      list(APPEND env ${offscreen})
    endif()
    set_tests_properties(${run} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()
