# Configures and builds the standalone fuzzer with clang++, then replays every
# seed of the corpus through it once. Run by the test package.fuzzer_builds.
foreach(step
        "${CMAKE_COMMAND};-S;${FUZZ_SOURCE_DIR};-B;${FUZZ_BINARY_DIR};-G;${FUZZ_GENERATOR};-DCMAKE_CXX_COMPILER=${CLANGXX};-DCMAKE_BUILD_TYPE=RelWithDebInfo"
        "${CMAKE_COMMAND};--build;${FUZZ_BINARY_DIR};--parallel;2")
    execute_process(COMMAND ${step} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "fuzzer build step failed: ${step}")
    endif()
endforeach()

file(GLOB seeds ${FUZZ_SOURCE_DIR}/corpus/*)
if(NOT seeds)
    message(FATAL_ERROR "no seeds in ${FUZZ_SOURCE_DIR}/corpus")
endif()
execute_process(COMMAND ${FUZZ_BINARY_DIR}/zpk_reader_fuzzer ${seeds} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the fuzzer failed on the seed corpus")
endif()
