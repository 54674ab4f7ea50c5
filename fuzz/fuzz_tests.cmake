# In the test build: the harnesses built by clang in a build of their own,
# each run for a few seconds as a test labelled "fuzz".
find_program(ATOMSCOPE_CLANGXX clang++)
find_program(ATOMSCOPE_CLANG clang)
file(GLOB ATOMSCOPE_FUZZ_HARNESSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
if(ATOMSCOPE_CLANGXX AND ATOMSCOPE_CLANG AND ATOMSCOPE_FUZZ_HARNESSES AND NOT ATOMSCOPE_SANITIZE)
  include(ExternalProject)
  set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz-build)
  ExternalProject_Add(atomscope_fuzzers
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${fuzz_build}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_C_COMPILER=${ATOMSCOPE_CLANG} -DCMAKE_CXX_COMPILER=${ATOMSCOPE_CLANGXX}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo -DATOMSCOPE_FUZZ=ON -DATOMSCOPE_DESKTOP=OFF -DBUILD_TESTING=OFF
               -DATOMSCOPE_PROMO_URL=${ATOMSCOPE_PROMO_URL}
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
               -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD OFF)
  set(ATOMSCOPE_FUZZ_TEST_SECONDS 4 CACHE STRING "Seconds each fuzz harness runs in the test suite")
  foreach(harness ${ATOMSCOPE_FUZZ_HARNESSES})
    get_filename_component(name ${harness} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" corpus ${name})
    add_test(NAME fuzz.${corpus}
             COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run_harness.sh ${fuzz_build}/fuzz/${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus}
                     ${ATOMSCOPE_FUZZ_TEST_SECONDS})
    set_tests_properties(fuzz.${corpus} PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
endif()
