include(GoogleTest)

# Every test program runs through this script, from a folder of its own with its own HOME,
# TMPDIR and a linked copy of the shared assets/ (see the script).
set(GOO_RUN_IN_OWN_FOLDER ${PROJECT_SOURCE_DIR}/tests/support/run-in-own-folder.sh)
# A DISPLAY test runs so on an Xvfb display of its own, through SDL's X11 driver.
set(GOO_RUN_ON_OWN_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/run-on-own-display.sh ${GOO_RUN_IN_OWN_FOLDER})
set(GOO_DISPLAY_ENVIRONMENT "SDL_VIDEODRIVER=x11" "GOO_DISPLAY_REQUIRED=1")

# goo_test_environment(<name> <env-var> <offscreen-var>): the environment of the test <name>
# (a private TMPDIR, in which run-in-own-folder.sh makes each run's folder, dummy audio, the
# leak checker's suppressions) into <env-var>, and that of SDL's offscreen video with the
# software renderer into <offscreen-var>.
function(goo_test_environment name env_var offscreen_var)
  set(tmp ${CMAKE_BINARY_DIR}/testtmp/${name})
  file(MAKE_DIRECTORY ${tmp})
  set(${env_var} "TMPDIR=${tmp}" "SDL_AUDIODRIVER=dummy"
                 "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      PARENT_SCOPE)
  # Without framebuffer acceleration the offscreen driver never loads Mesa, whose
  # allocations the leak checker cannot attribute.
  set(${offscreen_var} "SDL_VIDEODRIVER=offscreen" "SDL_RENDER_DRIVER=software" "SDL_FRAMEBUFFER_ACCELERATION=0"
      PARENT_SCOPE)
endfunction()

# goo_add_test(NAME <name> SOURCES <files...> LIBS <targets...>
#               [DISPLAY [SCREENS <WxH...>] [OPENGL] [SOFTWARE]] [PROGRAM]
#               [EACH_CASE [OPENGL_CASES <cases...>] | SHARDS <n>])
# One GoogleTest executable registered as one CTest test. Tests run headless on SDL's
# offscreen video and dummy audio drivers. Each run of a test program (each case with
# EACH_CASE) has a folder of its own (run-in-own-folder.sh): its own HOME and temporary
# folder, so that preferences never touch the user's own or another run's, and its own
# assets/, so that what the program saves never reaches the data that the other tests read.
# DISPLAY tests use the X11 driver on an Xvfb display of their own, started for the one
# test, so that tests running side by side never share a pointer or keyboard focus; there, a
# missing display is a failure (run by hand without a display, they skip themselves). With
# EACH_CASE (offscreen only), every case of the executable is a CTest test of its own,
# "<name>/<suite>.<case>", listed when CTest starts, so a long table of cases runs side by
# side. OPENGL_CASES (with EACH_CASE): these cases ("<suite>.<case>", as listed) run on OpenGL
# instead, each on an Xvfb display of its own, so that a long walk is checked on both
# renderers while paying OpenGL's cost for a part of it only.
# SHARDS: the cases are split over <n> CTest tests, "<run>/shard<i>", each one process
# (on a display of its own with DISPLAY) running every n-th case (GoogleTest's sharding), so
# that a long table runs side by side, and a long walk stays within the time-out on a busy
# machine, without paying the program's start-up once per case; the cases of one shard share
# its folder and must keep their files apart themselves.
# SCREENS runs a DISPLAY test once on an Xvfb screen of each size, as "<name>/<WxH>"
# (the screen is 1280x1024 without it). OPENGL: the program draws through the renderer SDL
# picks on a player's machine, which loads Mesa; the leak checker cannot tell Mesa's
# allocations from ours and is off.
# SOFTWARE (with OPENGL): each run draws through OpenGL, whichever renderer the program
# asks for, and is made again on SDL's software renderer as "<run>/software", so that a
# screen is checked as both renderers draw it.
# PROGRAM (implied by DISPLAY): the test starts the whole program. Its CTest tests carry the
# label "program", and the target goo_program_tests builds the game and every such test, so
# that they also run in a build without sanitizers, as players build it (scripts/test.sh).
function(goo_add_test)
  cmake_parse_arguments(T "DISPLAY;EACH_CASE;OPENGL;PROGRAM;SOFTWARE" "NAME;SHARDS" "SOURCES;LIBS;SCREENS;OPENGL_CASES"
                        ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  goo_target_warnings(${T_NAME})
  # SDL_mixer's flags define _XOPEN_SOURCE, which the precompiled standard library redefines.
  if(NOT "PkgConfig::SDL2_MIXER" IN_LIST T_LIBS)
    goo_use_precompiled_headers(goo_test_headers ${T_NAME})
  endif()
  add_dependencies(${T_NAME} goo_assets)
  set(labels "")
  if(T_DISPLAY OR T_PROGRAM)
    # The program's tests take the longest: started first on a clean clone, where CTest has
    # no times of its own yet, the short ones fill the gaps at the end.
    set(labels LABELS program COST 10)
    set_property(GLOBAL APPEND PROPERTY GOO_PROGRAM_TESTS ${T_NAME})
  endif()
  # One CTest test per screen size of a DISPLAY test, else one without a size.
  set(runs ${T_NAME})
  if(T_SCREENS)
    list(TRANSFORM T_SCREENS PREPEND ${T_NAME}/ OUTPUT_VARIABLE runs)
  endif()
  if(T_SOFTWARE)
    list(TRANSFORM runs APPEND /software OUTPUT_VARIABLE software_runs)
    list(APPEND runs ${software_runs})
  endif()
  foreach(run IN LISTS runs)
    goo_test_environment(${run} env offscreen)
    if(T_EACH_CASE)
      # The discovery spreads list-valued properties over arguments, but starts the cases and
      # the listing through the target's emulator: env brings the environment that way.
      set_target_properties(${T_NAME} PROPERTIES
                            CROSSCOMPILING_EMULATOR "env;${env};${offscreen};${GOO_RUN_IN_OWN_FOLDER}")
      set(offscreen_cases "")
      if(T_OPENGL_CASES)
        list(JOIN T_OPENGL_CASES ":" opengl_filter)
        set(offscreen_cases TEST_FILTER "-${opengl_filter}")
      endif()
      gtest_discover_tests(${T_NAME} TEST_PREFIX "${T_NAME}/" DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                           DISCOVERY_TIMEOUT 60 ${offscreen_cases} PROPERTIES TIMEOUT 300 ${labels})
      foreach(case IN LISTS T_OPENGL_CASES)
        add_test(NAME ${T_NAME}/${case}
                 COMMAND ${GOO_RUN_ON_OWN_DISPLAY} $<TARGET_FILE:${T_NAME}> --gtest_filter=${case})
        set_tests_properties(${T_NAME}/${case} PROPERTIES TIMEOUT 300 ${labels} ENVIRONMENT
          "${env};${GOO_DISPLAY_ENVIRONMENT};ASAN_OPTIONS=detect_leaks=0;SDL_RENDER_DRIVER=opengl")
      endforeach()
      return()
    endif()
    set(on_software OFF)
    if(run MATCHES "/software$")
      set(on_software ON)
    endif()
    if(T_OPENGL AND NOT on_software)
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    endif()
    if(T_DISPLAY)
      set(launcher ${GOO_RUN_ON_OWN_DISPLAY})
      list(APPEND env ${GOO_DISPLAY_ENVIRONMENT})
      if(T_SCREENS)
        string(REGEX REPLACE "^${T_NAME}/([^/]*).*" "\\1" screen ${run})
        list(APPEND env "GOO_TEST_SCREEN=${screen}")
      endif()
      if(on_software)
        list(APPEND env "SDL_RENDER_DRIVER=software" "SDL_FRAMEBUFFER_ACCELERATION=0")
      elseif(T_SOFTWARE)
        list(APPEND env "SDL_RENDER_DRIVER=opengl")
      endif()
    else()
      set(launcher ${GOO_RUN_IN_OWN_FOLDER})
      list(APPEND env ${offscreen})
    endif()
    if(NOT T_SHARDS)
      add_test(NAME ${run} COMMAND ${launcher} $<TARGET_FILE:${T_NAME}>)
      set_tests_properties(${run} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 ${labels})
      continue()
    endif()
    math(EXPR last_shard "${T_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${run}/shard${shard} COMMAND ${launcher} $<TARGET_FILE:${T_NAME}>)
      set_tests_properties(${run}/shard${shard} PROPERTIES TIMEOUT 300 ${labels} ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endforeach()
endfunction()

# goo_add_program_tests_target(): the target goo_program_tests, which builds the game and the
# tests that start it (PROGRAM and DISPLAY), with the data they read; called after the tests.
function(goo_add_program_tests_target)
  get_property(tests GLOBAL PROPERTY GOO_PROGRAM_TESTS)
  add_custom_target(goo_program_tests)
  add_dependencies(goo_program_tests goo ${tests})
endfunction()
