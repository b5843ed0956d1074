# Precompiled headers: most sources spend four fifths of their compile time parsing the same Qt,
# standard library and protocol headers. The app's modules share one precompiled set; the modules
# without widgets and the data/, domain/ and state/ sources of the others a second one without Qt
# Widgets (widget_free_pch.h: a set that declared every widget class would let those sources use one
# without an include), built with the widget-free modules' link set; and the Qt test suites a third
# one (they compile with other flags). A consumer's flags and definitions must match its set's, so
# every module links what its set links. A source of a module of views adds only Qt Widgets' include
# folder and QT_WIDGETS_LIB to the widget-free set's flags, and none of the set's headers reads that
# macro. GCC warns (-Winvalid-pch) and parses the headers as usual when a set cannot be used.
set(TOLVANE_PCH ${TOLVANE_COLD_BUILD})

function(tolvane_add_app_pch target header)
  add_library(${target} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/pch_anchor.cpp)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${target} PUBLIC ${ARGN})
  target_precompile_headers(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/${header})
  tolvane_startup_sections(${target})
endfunction()

if(TOLVANE_PCH)
  tolvane_add_app_pch(tolvane_app_pch app_pch.h ${TOLVANE_PCH_APP_LIBS})
  tolvane_add_app_pch(tolvane_widget_free_pch widget_free_pch.h ${TOLVANE_PCH_WIDGET_FREE_LIBS})
endif()

# tolvane_use_app_pch(<target>): compile <target> with the app's precompiled headers.
function(tolvane_use_app_pch target)
  if(TOLVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM tolvane_app_pch)
  endif()
endfunction()

# tolvane_use_widget_free_module_pch(<target>): compile <target>, a module without widgets, with
# the widget-free set.
function(tolvane_use_widget_free_module_pch target)
  if(TOLVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM tolvane_widget_free_pch)
  endif()
endfunction()

# tolvane_use_widget_free_pch(<source>): compile <source>, a source of a module that uses the app's
# set, with the widget-free set instead. CMake reuses a set for a whole target only, so the source
# leaves its target's set and is given the widget-free one with the options CMake gives a consumer;
# the set's header and file are where CMake writes every target's set. Should they ever be elsewhere,
# the build stops for want of the file it depends on, rather than compiling without the set.
set(TOLVANE_WIDGET_FREE_PCH_HEADER ${CMAKE_BINARY_DIR}/CMakeFiles/tolvane_widget_free_pch.dir/cmake_pch.hxx)
set(TOLVANE_WIDGET_FREE_PCH_FILE ${TOLVANE_WIDGET_FREE_PCH_HEADER}${CMAKE_PCH_EXTENSION})
set(use_options ${CMAKE_CXX_COMPILE_OPTIONS_INVALID_PCH} ${CMAKE_CXX_COMPILE_OPTIONS_USE_PCH})
list(TRANSFORM use_options REPLACE "<PCH_HEADER>" "${TOLVANE_WIDGET_FREE_PCH_HEADER}")
list(TRANSFORM use_options REPLACE "<PCH_FILE>" "${TOLVANE_WIDGET_FREE_PCH_FILE}")
set(TOLVANE_WIDGET_FREE_PCH_OPTIONS ${use_options})

function(tolvane_use_widget_free_pch source)
  if(TOLVANE_PCH)
    set_property(SOURCE ${source} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS "${TOLVANE_WIDGET_FREE_PCH_OPTIONS}")
    set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${TOLVANE_WIDGET_FREE_PCH_FILE})
  endif()
endfunction()

# The test set is made where the test main is defined (testing/), as it links that library.
# Qt's test library defines each suite's own source and build folder, which would make the set
# unusable for every suite but one; no suite looks them up (they serve QFINDTESTDATA), so they are
# undefined again (the options follow the definitions on the command line).
set(TOLVANE_PCH_TEST_OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

function(tolvane_add_test_pch)
  if(TOLVANE_PCH)
    add_library(tolvane_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
    target_link_libraries(tolvane_test_pch PUBLIC tolvane_test_main ${TOLVANE_PCH_APP_LIBS})
    target_compile_options(tolvane_test_pch PRIVATE ${TOLVANE_PCH_TEST_OPTIONS} ${TOLVANE_TEST_OPTIMIZATION})
    target_precompile_headers(tolvane_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/test_pch.h)
  endif()
endfunction()

function(tolvane_use_test_pch target)
  if(TOLVANE_PCH)
    target_compile_options(${target} PRIVATE ${TOLVANE_PCH_TEST_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM tolvane_test_pch)
  endif()
endfunction()
