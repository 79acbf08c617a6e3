# Shared settings for the project's own targets.

# Warnings are errors in our own code; generated code is compiled without this.
function(vorin_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# vorin_add_test(NAME name LABEL area SOURCES ... LIBRARIES ...)
# One GoogleTest executable, run by ctest under Qt's offscreen platform.
function(vorin_add_test)
    cmake_parse_arguments(ARG "" "NAME;LABEL" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock Threads::Threads)
    vorin_strict_warnings(${ARG_NAME})
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set(environment QT_QPA_PLATFORM=offscreen ${VORIN_SANITIZER_TEST_ENVIRONMENT})
    set_tests_properties(${ARG_NAME} PROPERTIES
        LABELS "${ARG_LABEL}"
        ENVIRONMENT "${environment}"
        TIMEOUT 600)
endfunction()
