# Configures and builds the standalone fuzz project with clang++, then runs
# every fuzzer once over each file of its corpus and its regressions. Run by
# the test fuzz.corpora_replay and by `scripts/quillbind.sh fuzz`.
#     cmake -DFUZZ_SOURCE_DIR=... -DFUZZ_BINARY_DIR=... -DFUZZ_GENERATOR=Ninja
#           -DCLANGXX=clang++ [-DLAUNCHER=ccache] -P replay.cmake
set(configure ${CMAKE_COMMAND} -S ${FUZZ_SOURCE_DIR} -B ${FUZZ_BINARY_DIR} -G ${FUZZ_GENERATOR}
    -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if(LAUNCHER)
    list(APPEND configure -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
foreach(step "${configure}" "${CMAKE_COMMAND};--build;${FUZZ_BINARY_DIR};--parallel;2")
    execute_process(COMMAND ${step} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "fuzzer build step failed: ${step}")
    endif()
endforeach()

file(GLOB harnesses ${FUZZ_SOURCE_DIR}/*/fuzzer.cpp)
foreach(harness IN LISTS harnesses)
    get_filename_component(folder ${harness} DIRECTORY)
    get_filename_component(name ${folder} NAME)
    file(GLOB inputs ${folder}/corpus/* ${folder}/regressions/*)
    if(NOT inputs)
        message(FATAL_ERROR "${name}: no seeds in ${folder}/corpus")
    endif()
    execute_process(COMMAND ${FUZZ_BINARY_DIR}/${name}_fuzzer ${inputs}
        RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE log)
    if(failed)
        message(FATAL_ERROR "${name}_fuzzer failed on its corpus or regressions:\n${log}")
    endif()
    list(LENGTH inputs count)
    message(STATUS "${name}_fuzzer: ${count} inputs replayed")
endforeach()
