# Start-up code layout of the library App.
#
# An offline start runs some 1.5 MB of App's code, spread over its 47 MB of text: every page it
# touches is read with the kernel's 64 KB fault-around window, so the start maps about 8 MB of App's
# code. Compiled with one section per function, App is linked by LLD, which places the functions
# listed in client/cmd/desktop_app/startup_functions.txt (the functions a recorded start ran, see
# bench/startup/record_functions) together at the front of the text. A function missing from the
# list is only laid out as before; a listed one that no longer exists is ignored.
#
# Without LLD 15 or later (cmake/Linker.cmake) the library links as before, with the system linker.
set(TOLVANE_STARTUP_LAYOUT ${TOLVANE_LLD_USABLE})
option(TOLVANE_STARTUP_LAYOUT "Lay out App's start-up functions together (needs LLD 15+)"
  ${TOLVANE_STARTUP_LAYOUT})
set(TOLVANE_STARTUP_FUNCTIONS ${PROJECT_SOURCE_DIR}/client/cmd/desktop_app/startup_functions.txt)

if(TOLVANE_STARTUP_LAYOUT)
  message(STATUS "App's start-up layout: ${TOLVANE_LLD}")
endif()

# tolvane_startup_sections(<target>): one section per function, so the linker can move each.
function(tolvane_startup_sections target)
  if(TOLVANE_STARTUP_LAYOUT)
    target_compile_options(${target} PRIVATE -ffunction-sections)
  endif()
endfunction()

# tolvane_startup_link(<target>): link <target> with LLD in the recorded order. The static
# initialisers stay grouped in their own output section (.text.startup) whether listed or not.
function(tolvane_startup_link target)
  if(TOLVANE_STARTUP_LAYOUT)
    target_link_options(${target} PRIVATE -B${TOLVANE_LINKER_DIR} -fuse-ld=lld
      -Wl,--symbol-ordering-file=${TOLVANE_STARTUP_FUNCTIONS} -Wl,--no-warn-symbol-ordering
      -Wl,-z,keep-text-section-prefix)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TOLVANE_STARTUP_FUNCTIONS})
  endif()
endfunction()
