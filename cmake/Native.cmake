# Native side: unit tests, benchmarks and fuzz targets of the portable core.
if(KUVELLA_TESTS)
  find_package(GTest REQUIRED)
  enable_testing()
  include(GoogleTest)
  file(GLOB KUVELLA_UNIT_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/support/*.cpp)
  add_executable(kuvella_unit_tests ${KUVELLA_UNIT_SOURCES})
  target_include_directories(kuvella_unit_tests PRIVATE tests/support)
  target_link_libraries(kuvella_unit_tests PRIVATE kuvella_engine kuvella_rules GTest::gtest_main)
  target_compile_options(kuvella_unit_tests PRIVATE ${KUVELLA_WARNINGS})
  gtest_discover_tests(kuvella_unit_tests DISCOVERY_TIMEOUT 60)
endif()

find_package(benchmark QUIET)
# Not in a fuzz build: its code is instrumented for libFuzzer, and timings would mean nothing.
if(benchmark_FOUND AND NOT KUVELLA_FUZZ AND EXISTS ${CMAKE_SOURCE_DIR}/bench/engine_bench.cpp)
  add_executable(kuvella_bench bench/engine_bench.cpp tests/support/FakeDesktop.cpp)
  target_include_directories(kuvella_bench PRIVATE tests/support)
  target_link_libraries(kuvella_bench PRIVATE kuvella_engine benchmark::benchmark)
endif()

if(KUVELLA_FUZZ)
  set(KUVELLA_FUZZ_SECONDS 15 CACHE STRING "How long each fuzz target runs under ctest")
  enable_testing()
  # Undefined behaviour stops the run, so that libFuzzer reports it as a crash.
  target_compile_options(kuvella_engine PRIVATE -fno-sanitize-recover=all)
  target_compile_options(kuvella_rules PRIVATE -fno-sanitize-recover=all)
  file(GLOB KUVELLA_FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/*.cpp)
  foreach(src ${KUVELLA_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} tests/support/FakeDesktop.cpp)
    target_include_directories(${name} PRIVATE tests/support)
    target_compile_options(${name} PRIVATE ${KUVELLA_WARNINGS} -fsanitize=fuzzer,address,undefined
                                           -fno-sanitize-recover=all)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE kuvella_engine kuvella_rules)
    # A short run on a corpus that grows from run to run; the run passes only when libFuzzer
    # says it is done, so that a crash, a leak or a sanitizer report fails it.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/corpus/${name})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${KUVELLA_FUZZ_SECONDS} -timeout=5
                                  ${CMAKE_BINARY_DIR}/corpus/${name})
    math(EXPR fuzz_timeout "${KUVELLA_FUZZ_SECONDS} * 4 + 60")
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${fuzz_timeout}
      PASS_REGULAR_EXPRESSION "Done [0-9]+ runs in"
      FAIL_REGULAR_EXPRESSION "ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:")
  endforeach()
endif()
