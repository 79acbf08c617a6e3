# Optional instrumented builds, applied to every target of the project.
#   VORIN_ASAN_UBSAN: AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer.
#   VORIN_TSAN:       ThreadSanitizer.
# Qt, Boost and the SOAP runtime come from the distribution uninstrumented; what they do
# is suppressed through the files in tests/sanitizers, which the tests are given.

option(VORIN_ASAN_UBSAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORIN_TSAN "Build with ThreadSanitizer" OFF)

if(VORIN_ASAN_UBSAN AND VORIN_TSAN)
    message(FATAL_ERROR "VORIN_ASAN_UBSAN and VORIN_TSAN cannot be combined in one build")
endif()

set(VORIN_SANITIZER_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers)
get_filename_component(VORIN_SANITIZER_DIR ${VORIN_SANITIZER_DIR} ABSOLUTE)

# The environment every test runs with, so a finding fails the test that caused it.
set(VORIN_SANITIZER_TEST_ENVIRONMENT "")

if(VORIN_ASAN_UBSAN)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${sanitizer_flags})
    add_link_options(${sanitizer_flags})
    set(VORIN_ASAN_OPTIONS
        "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1")
    set(VORIN_SANITIZER_TEST_ENVIRONMENT
        "ASAN_OPTIONS=${VORIN_ASAN_OPTIONS}"
        "LSAN_OPTIONS=suppressions=${VORIN_SANITIZER_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${VORIN_SANITIZER_DIR}/ubsan.supp")
elseif(VORIN_TSAN)
    set(sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${sanitizer_flags})
    # Our code tells ThreadSanitizer of the hand-offs through Qt that it cannot see itself.
    add_compile_definitions(VORIN_TSAN)
    add_link_options(${sanitizer_flags})
    set(VORIN_SANITIZER_TEST_ENVIRONMENT
        "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=${VORIN_SANITIZER_DIR}/tsan.supp:print_suppressions=0")
endif()
