# Precompiled headers: most sources spend four fifths of their compile time parsing the same Qt,
# standard library and protocol headers. The app's modules share one precompiled set and the Qt test
# suites a second one (they compile with other flags). A consumer's flags and definitions must match
# its set's, so every module links what the app set links. GCC warns (-Winvalid-pch) and parses the
# headers as usual when a set cannot be used.
set(TOLVANE_PCH ${TOLVANE_COLD_BUILD})

if(TOLVANE_PCH)
  add_library(tolvane_app_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch/pch_anchor.cpp)
  set_target_properties(tolvane_app_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(tolvane_app_pch PUBLIC ${TOLVANE_PCH_APP_LIBS})
  target_precompile_headers(tolvane_app_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch/app_pch.h)
  tolvane_startup_sections(tolvane_app_pch)
endif()

# tolvane_use_app_pch(<target>): compile <target> with the app's precompiled headers.
function(tolvane_use_app_pch target)
  if(TOLVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM tolvane_app_pch)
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
    target_compile_options(tolvane_test_pch PRIVATE ${TOLVANE_PCH_TEST_OPTIONS})
    target_precompile_headers(tolvane_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/test_pch.h)
  endif()
endfunction()

function(tolvane_use_test_pch target)
  if(TOLVANE_PCH)
    target_compile_options(${target} PRIVATE ${TOLVANE_PCH_TEST_OPTIONS})
    target_precompile_headers(${target} REUSE_FROM tolvane_test_pch)
  endif()
endfunction()
