# Shared helpers for the project's own targets.

# Resources are found by name: first the committed ones, then the generated
# pictures and sounds that the `resources` target writes (Resources/CMakeLists.txt).
set(BUBBLE_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/Resources)
set(BUBBLE_GENERATED_RESOURCES_DIR ${PROJECT_BINARY_DIR}/Resources)

function(bubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # Optimising, GCC 12 reports an overlapping memcpy inside libstdc++'s own
  # std::string concatenation and an impossible memcmp bound inside its vector
  # comparison: known false positives of that compiler, so -Wrestrict and
  # -Wstringop-overread are off for GCC 12 only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND
     CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND
     CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread)
  endif()
endfunction()

# For programs that load resources: builds the generated ones first and tells
# the program both folders (BUBBLE_RESOURCES_DIR, BUBBLE_GENERATED_RESOURCES).
function(bubble_use_resources target)
  add_dependencies(${target} resources)
  target_compile_definitions(${target} PRIVATE
    BUBBLE_RESOURCES_DIR="${BUBBLE_RESOURCES_DIR}"
    BUBBLE_GENERATED_RESOURCES="${BUBBLE_GENERATED_RESOURCES_DIR}")
endfunction()

# Environment of every registered test program, for code that reads it at run time.
set(BUBBLE_TEST_ENVIRONMENT
  "BUBBLE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "BUBBLE_BUILD_DIR=${PROJECT_BINARY_DIR}"
  "BUBBLE_RESOURCES_DIR=${BUBBLE_RESOURCES_DIR}"
  "BUBBLE_GENERATED_RESOURCES=${BUBBLE_GENERATED_RESOURCES_DIR}")

# The engine's targets export an include folder that holds engine/ and nothing
# else (a link to the source folder), so "Classes/..." or "app/..." from the
# engine does not compile: the engine knows nothing of the game.
set(BUBBLE_ENGINE_INCLUDE_DIR ${PROJECT_BINARY_DIR}/engine-include)
file(MAKE_DIRECTORY ${BUBBLE_ENGINE_INCLUDE_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/engine ${BUBBLE_ENGINE_INCLUDE_DIR}/engine SYMBOLIC)

# One static library per engine folder: engine_<name> from engine/<name>/*.cpp.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;FOLDERS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(engine_${name} STATIC ${sources})
    target_include_directories(engine_${name} PUBLIC ${BUBBLE_ENGINE_INCLUDE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
    bubble_warnings(engine_${name})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${BUBBLE_ENGINE_INCLUDE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per folder under tests/, registered with CTest.
#
# LEAK_CHECK_EXCLUDE takes a GoogleTest filter (e.g. "JniHostTest.*") of tests
# that must run without LeakSanitizer: a process that has started a JVM cannot
# be leak-checked at exit. Those tests run as a second CTest entry,
# <name>_no_leak_check; the rest keep the leak check.
function(bubble_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;LEAK_CHECK_EXCLUDE" "LIBS;FOLDERS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  bubble_warnings(${name})
  bubble_use_resources(${name})
  if(ARG_LEAK_CHECK_EXCLUDE)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
      --gtest_filter=-${ARG_LEAK_CHECK_EXCLUDE})
    add_test(NAME ${name}_no_leak_check COMMAND ${name} --gtest_brief=1
      --gtest_filter=${ARG_LEAK_CHECK_EXCLUDE})
    set_tests_properties(${name}_no_leak_check PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${BUBBLE_TEST_ENVIRONMENT}"
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=path_list_append:detect_leaks=0")
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${BUBBLE_TEST_ENVIRONMENT}")
endfunction()
