# What every test runs under, so that plain `ctest` passes on any machine: offscreen video and
# OpenAL's null backend (with or without a display or a sound card), English, and a home of its own
# under the build tree, so no test reads or writes the developer's settings, progress or analytics.
set(cr_test_home ${PROJECT_BINARY_DIR}/test-home)
set(CR_TEST_ENVIRONMENT
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
  LANGUAGE= LC_ALL=C.UTF-8
  HOME=${cr_test_home} XDG_CONFIG_HOME=${cr_test_home}/config XDG_DATA_HOME=${cr_test_home}/data
  XDG_STATE_HOME=${cr_test_home}/state XDG_CACHE_HOME=${cr_test_home}/cache)
file(MAKE_DIRECTORY ${cr_test_home})

# cr_test_environment(<test>...): gives each test the environment above.
function(cr_test_environment)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${CR_TEST_ENVIRONMENT}")
endfunction()

# Gives every test added so far in the calling folder the environment above.
function(cr_test_environment_for_folder)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    cr_test_environment(${tests})
  endif()
endfunction()
