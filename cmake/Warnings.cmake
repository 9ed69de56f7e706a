# Compiler warnings and sanitizers shared by every target of the project.
add_library(recess_options INTERFACE)
target_compile_options(recess_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(RECESS_WERROR)
  target_compile_options(recess_options INTERFACE -Werror)
endif()
if(RECESS_SANITIZE)
  target_compile_options(recess_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(recess_options INTERFACE -fsanitize=address,undefined)
endif()
if(RECESS_FUZZ)
  # Coverage for the fuzzers in every library; only the fuzz targets link the fuzzer's own main.
  # clang 14 cannot emit the function-type check beside coverage counters in coroutine frames.
  target_compile_options(recess_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# Adds one engine/game module: every .cpp under src/ (plus SOURCES), public headers under include/.
function(recess_module name)
  cmake_parse_arguments(M "" "ALIAS" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  recess_platform_sources(globbed)
  add_library(${name} STATIC ${globbed} ${M_SOURCES})
  if(M_ALIAS)
    add_library(${M_ALIAS} ALIAS ${name})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE recess_options ${M_PRIVATE_DEPS})
endfunction()

# Adds one GoogleTest executable registered with CTest.
function(recess_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE recess_options ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(RECESS_SANITIZE)
    # The graphics and sound stacks keep allocations until exit; name them so the leak checker skips them.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/lsan_suppressions.cpp)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()
