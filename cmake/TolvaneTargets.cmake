# Helpers that let each area of the code own one CMakeLists.txt without touching the others.

set(TOLVANE_APP_ROOT ${PROJECT_SOURCE_DIR}/client/cmd/desktop_app)
include(${CMAKE_CURRENT_LIST_DIR}/WidgetFreeLayers.cmake)

# tolvane_app_module(<name> [WIDGET_FREE] [DEPS <targets>...] [SOURCES <files>...])
# A static, position-independent library made of the *.cpp/*.h below the calling folder (or the
# given SOURCES). Every module is linked whole into the shared library App; tests link the modules
# they exercise directly, so a half-built area never blocks the tests of another. Its sources in a
# data/, domain/ or state/ folder cannot include a Qt Widgets header nor name a widget class
# (WidgetFreeLayers.cmake). A module made only of such sources, or one marked WIDGET_FREE (a core
# area those modules build on), links no Qt Widgets at all: every source of it keeps widgets out,
# and the modules it links must be widget-free as well (tests/house/widget_free_links_test.cpp).
function(tolvane_app_module name)
  cmake_parse_arguments(M "WIDGET_FREE" "" "DEPS;SOURCES" ${ARGN})
  if(NOT M_SOURCES)
    file(GLOB_RECURSE M_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${M_SOURCES})
  tolvane_sources_in_widget_free_folders(in_layers ${M_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON)
  # A build from nothing compiles a module's sources eight to a unit, as it does the suites'; a warm
  # cache keeps one file a unit. The names a source keeps to itself therefore differ across the
  # sources of a module (tests/file_private_names); a source that cannot share a unit says why beside
  # its SKIP_UNITY_BUILD_INCLUSION. CMake keeps out of the units every source with options of its
  # own (the data/, domain/ and state/ sources of a module of views, compiled with the widget-free
  # set) and the moc file.
  if(TOLVANE_COLD_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a unit every source is an included file, which GCC reads as a header: each type of an
    # anonymous namespace that a lambda or template of it holds would be warned of as leaking one.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  target_include_directories(${name} PUBLIC ${TOLVANE_APP_ROOT})
  if(M_WIDGET_FREE OR in_layers)
    set_target_properties(${name} PROPERTIES TOLVANE_WIDGET_FREE ON)
    if(TOLVANE_COLD_BUILD)
      # The whole target's stand-ins, not each source's: CMake compiles a source with include
      # folders of its own alone, outside the units.
      target_include_directories(${name} PRIVATE ${TOLVANE_WIDGET_STAND_INS})
    else()
      tolvane_widget_free_sources(ALL ${M_SOURCES})
    endif()
    target_link_libraries(${name} PUBLIC Qt6::Core ${TOLVANE_PCH_WIDGET_FREE_LIBS} ${M_DEPS})
    tolvane_use_widget_free_module_pch(${name})
  else()
    tolvane_widget_free_sources(${M_SOURCES})
    # Every module links the precompiled set's libraries so that it compiles with the set's flags.
    target_link_libraries(${name} PUBLIC Qt6::Core ${TOLVANE_PCH_APP_LIBS} ${M_DEPS})
    tolvane_use_app_pch(${name})
  endif()
  tolvane_startup_sections(${name})
  set_property(GLOBAL APPEND PROPERTY TOLVANE_APP_MODULES ${name})
endfunction()

# tolvane_test(<name> [PLAIN [GRPC]] [NO_ENGLISH_SCREENS] [TIMEOUT <s>] [COST <s>] [SOURCES <files>...]
#              [DEPS <targets>...] [LABELS <labels>...])
# A GoogleTest executable registered with CTest test by test. Without PLAIN its main() creates an
# offscreen QApplication first; PLAIN tests (updater, computer driver) link no Qt. Every main but
# the plain one without GRPC keeps gRPC initialised until the process exits. Every window a Qt
# suite shows is also read under the English table, and Chinese left in it that is neither the
# demo's data nor the test's declared data fails the test
# (testing/shown_language/shown_in_english_check.h). NO_ENGLISH_SCREENS leaves that out, for a
# suite with a reason to keep Chinese on screen under any table; say the reason beside it. COST, the
# seconds a test of the suite takes, lets CTest start its tests first where it has no times of its
# own yet (a fresh build folder): its dearest tests, started last, would run on alone at the end.
function(tolvane_test name)
  cmake_parse_arguments(T "PLAIN;GRPC;NO_ENGLISH_SCREENS" "TIMEOUT;COST" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT T_PLAIN AND NOT T_NO_ENGLISH_SCREENS)
    list(APPEND T_DEPS tolvane_check_screens_in_english)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  # A build from nothing compiles a suite's sources eight to a unit: each unit parses and
  # instantiates what its files share once, about half the compiler time of the files one by one.
  # A warm cache keeps one file a unit, so an edit recompiles that file alone.
  if(TOLVANE_COLD_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_compile_options(${name} PRIVATE ${TOLVANE_TEST_OPTIMIZATION})
  if(T_PLAIN AND T_GRPC)
    target_link_libraries(${name} PRIVATE tolvane_plain_grpc_test_main ${T_DEPS})
  elseif(T_PLAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${T_DEPS})
  else()
    target_link_libraries(${name} PRIVATE tolvane_test_main ${T_DEPS})
    tolvane_use_test_pch(${name})
  endif()
  # One ENVIRONMENT entry per variable: a ";" inside one value would split the property list.
  set(properties TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "TOLVANE_TEST_BIN_DIR=set:${CMAKE_BINARY_DIR}/bin")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_COST)
    list(APPEND properties COST ${T_COST})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# Executables land in one folder so tests can find the programs they start.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin CACHE INTERNAL "")
include(cmake/SubdirGlob.cmake)

# tolvane_keep_shared_sources_out_of_units()
# Some targets compile a few of a module's sources themselves (the host its window options, a fuzz
# target the decoders it instruments) and link the module too. One file a unit, the linker takes
# the module's copy of such a source only if nothing else defined its names first; in a unit of
# eight, the unit is taken for its other sources and brings a second definition with it. So in a
# build from nothing every module source that another target also compiles stays a unit of its own.
# Called once, after every target is declared.
function(tolvane_keep_shared_sources_out_of_units)
  if(NOT TOLVANE_COLD_BUILD)
    return()
  endif()
  get_property(modules GLOBAL PROPERTY TOLVANE_APP_MODULES)
  set(owned)
  foreach(module IN LISTS modules)
    get_target_property(sources ${module} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.cpp$")
        string(MD5 key "${source}")
        set(owner_${key} ${module})
        list(APPEND owned ${source})
      endif()
    endforeach()
  endforeach()
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      if(target IN_LIST modules)
        continue()
      endif()
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      foreach(source IN LISTS sources)
        string(MD5 key "${source}")
        if(DEFINED owner_${key})
          set_source_files_properties(${source} TARGET_DIRECTORY ${owner_${key}}
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
