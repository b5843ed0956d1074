# Fuzzing of the parsers of outside input.
#
# -DFUZZ=ON (clang only) instruments everything built in that tree for libFuzzer's coverage, with
# AddressSanitizer and UBSan, and turns each tolvane_fuzz_target into a program <name>-fuzzer;
# scripts/fuzz configures such a tree in build/fuzz and runs the programs. Every test build, with
# or without FUZZ, links the same entries with a plain driver that replays their seeds and the
# inputs that once found a fault, so the ordinary tests keep covering them.
if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Without UBSan's check of calls through function pointers: clang 14 cannot emit it for
  # coroutines (each split part of one fails to assemble with "Cannot represent a difference
  # across sections"), and the app's services are coroutines throughout.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tolvane_fuzz_target(<name> SOURCES <files>... [DEPS <targets>...] [INCLUDES <folders>...]
#                     [SEEDS <folder>] [REPLAY <files or folders>...] [MAX_LEN <bytes>])
# <files> define LLVMFuzzerTestOneInput (and may define LLVMFuzzerInitialize). SEEDS (default
# seeds/<name> beside the calling CMakeLists.txt) holds a few realistic inputs: libFuzzer starts
# from them, and the replay test feeds them. REPLAY names further inputs for the replay test only
# (reproducers of mended faults; ".gz" files are unpacked first). MAX_LEN bounds the inputs
# libFuzzer makes (default: its own choice from the seeds).
function(tolvane_fuzz_target name)
  cmake_parse_arguments(F "" "SEEDS;MAX_LEN" "SOURCES;DEPS;INCLUDES;REPLAY" ${ARGN})
  if(NOT F_SEEDS)
    set(F_SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  endif()
  if(FUZZ)
    add_executable(${name}-fuzzer ${F_SOURCES})
    target_link_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}-fuzzer PRIVATE ${F_DEPS})
    target_include_directories(${name}-fuzzer PRIVATE ${F_INCLUDES} ${PROJECT_SOURCE_DIR}/testing/fuzz_replay)
    # What scripts/fuzz needs to run the target: its seeds and its input bound.
    set(options "")
    if(F_MAX_LEN)
      set(options "-max_len=${F_MAX_LEN}")
    endif()
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets/${name} "seeds=${F_SEEDS}\noptions=${options}\n")
  endif()
  set(replay_inputs)
  if(EXISTS ${F_SEEDS})
    list(APPEND replay_inputs ${F_SEEDS})
  endif()
  list(APPEND replay_inputs ${F_REPLAY})
  if(replay_inputs)
    add_executable(${name}-replay ${F_SOURCES})
    target_link_libraries(${name}-replay PRIVATE tolvane_fuzz_replay_main ${F_DEPS})
    target_include_directories(${name}-replay PRIVATE ${F_INCLUDES} ${PROJECT_SOURCE_DIR}/testing/fuzz_replay)
    add_test(NAME fuzz_replay.${name} COMMAND ${name}-replay ${replay_inputs})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 300 LABELS fuzz_replay
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# tolvane_fuzz_protos(<name> <proto>...)
# A static library of the messages of the named .proto files (paths below proto/, every import
# named too), generated and compiled for this use alone: a fuzz target that reads a few messages
# then links them instead of brivanta_proto as a whole, whose instrumented build is long. A target
# that links this must not link brivanta_proto too (the messages would be registered twice).
function(tolvane_fuzz_protos name)
  set(root ${PROJECT_SOURCE_DIR}/proto)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}-gen)
  file(MAKE_DIRECTORY ${out})
  set(sources)
  foreach(rel ${ARGN})
    string(REGEX REPLACE "\\.proto$" "" base ${rel})
    add_custom_command(OUTPUT ${out}/${base}.pb.cc ${out}/${base}.pb.h
      COMMAND protobuf::protoc --proto_path=${root} --cpp_out=${out} ${rel}
      WORKING_DIRECTORY ${root} DEPENDS ${root}/${rel} COMMENT "protoc ${rel} for ${name}" VERBATIM)
    list(APPEND sources ${out}/${base}.pb.cc)
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${out})
  target_compile_options(${name} PRIVATE -w)
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf)
endfunction()
