# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE). The build it
# runs first (CPACK_INSTALL_COMMANDS) takes a job a core, unless
# CMAKE_BUILD_PARALLEL_LEVEL says how many: cmake --build --target package
# starts cpack outside make's job server, so that build would run one job at
# a time.
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} "${cores}")
endif()
