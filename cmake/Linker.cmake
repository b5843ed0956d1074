# The linker of every program and library: LLD 15 or later when it is installed.
#
# A build links some three hundred test programs. GNU ld takes about ten times as long as LLD for
# each (the chat page's tests with full debug information: 16 s against 1.6 s), so with it the links
# alone outlast the compilers of a build from nothing. LLD 15 or later also writes the packed
# relocations glibc needs the version note of, which the app library's start-up layout relies on
# (cmake/StartupLayout.cmake). Without it everything links with the system linker, as before.
find_program(TOLVANE_LLD NAMES ld.lld-16 ld.lld-15 ld.lld-19 ld.lld)
set(TOLVANE_LLD_USABLE OFF)
if(TOLVANE_LLD)
  execute_process(COMMAND ${TOLVANE_LLD} --version OUTPUT_VARIABLE lld_version ERROR_QUIET)
  if(lld_version MATCHES "LLD ([0-9]+)" AND CMAKE_MATCH_1 GREATER_EQUAL 15)
    set(TOLVANE_LLD_USABLE ON)
  endif()
endif()
option(TOLVANE_USE_LLD "Link every program with LLD (needs LLD 15+)" ${TOLVANE_LLD_USABLE})

if(TOLVANE_LLD_USABLE)
  # GCC finds "ld.lld" through -B; a folder of its own keeps it from finding anything else there.
  set(TOLVANE_LINKER_DIR ${CMAKE_BINARY_DIR}/linker)
  file(MAKE_DIRECTORY ${TOLVANE_LINKER_DIR})
  file(CREATE_LINK ${TOLVANE_LLD} ${TOLVANE_LINKER_DIR}/ld.lld SYMBOLIC)
endif()
if(TOLVANE_USE_LLD AND TOLVANE_LLD_USABLE)
  message(STATUS "Linker: ${TOLVANE_LLD}")
  add_link_options(-B${TOLVANE_LINKER_DIR} -fuse-ld=lld)
endif()
