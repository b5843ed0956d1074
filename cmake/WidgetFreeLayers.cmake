# The app's data/, domain/ and state/ folders hold records, clients and state holders, none of which
# may know a widget: a widget include there does not build. A module made only of those folders'
# sources, or marked WIDGET_FREE, links no Qt Widgets (tolvane_app_module), so the widget headers
# are not even on its include path; the modules it links must be widget-free too, which
# tests/house/widget_free_links_test.cpp checks on the link lines written here
# (tolvane_write_module_links). A module of views links Qt Widgets, and its sources of those folders
# are held otherwise: each is compiled with a folder of stand-ins searched before Qt's own: one file
# for every header name of Qt Widgets, under both spellings (<QLabel>, <QtWidgets/QLabel>), each of
# which stops the compile naming the header. Every real Widgets header includes
# <QtWidgets/qtwidgets-config.h>, so a widget header reached through another header (a core widget
# included from a state holder) stops the compile too. A widget class named with no include at all
# stops it as well: those sources compile with the precompiled set that leaves Qt Widgets out
# (cmake/pch/widget_free_pch.h), not with the app's, which declares every widget class. The
# widget-free modules' sources get the stand-ins too, so an include of a widget header names the
# rule rather than a missing file.
#
# tolvane_sources_in_widget_free_folders(<out> <sources>...): whether every source below the app's
# root sits in one of those folders (and there is one).
# tolvane_widget_free_sources([ALL] <sources>...): give the sources that sit in one of those folders
# (below the app's root), or with ALL every source, the stand-ins; without ALL also the widget-free
# precompiled set. Headers are reached through the sources that include them.

function(tolvane_make_widget_stand_ins out_dir)
  get_target_property(qt_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  set(widgets_dir)
  foreach(dir ${qt_dirs})
    if(dir MATCHES "/QtWidgets$" AND IS_DIRECTORY "${dir}")
      set(widgets_dir ${dir})
    endif()
  endforeach()
  if(NOT widgets_dir)
    message(FATAL_ERROR "Qt Widgets' header folder not found in ${qt_dirs}")
  endif()
  get_filename_component(qt_root ${widgets_dir} DIRECTORY)
  set(stamp "${widgets_dir} ${Qt6_VERSION} 5")
  if(EXISTS ${out_dir}/stamp)
    file(READ ${out_dir}/stamp old_stamp)
    if(old_stamp STREQUAL stamp)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE ${out_dir})
  file(GLOB names RELATIVE ${widgets_dir} ${widgets_dir}/*)
  foreach(name ${names})
    # A few headers moved to Qt Gui stay in Widgets' folder only to forward there (qaction.h).
    if(IS_DIRECTORY ${widgets_dir}/${name} OR EXISTS ${qt_root}/QtGui/${name} OR EXISTS ${qt_root}/QtCore/${name})
      continue()
    endif()
    set(error "#error \"<@spelling@> is a Qt Widgets header, and code of a data/, domain/ or state/ folder or of a widget-free module uses no widgets: move the widget code to the feature's presentation\"")
    set(template [=[// Stands in for Qt Widgets' header in a source of a widget-free folder.
@error@
]=])
    foreach(spelling ${name} QtWidgets/${name})
      # <QtWidgets> alone is the folder here; the real one includes <QtWidgets/QtWidgetsDepends>.
      if(NOT spelling STREQUAL "QtWidgets")
        string(CONFIGURE "${template}" with_error @ONLY)
        string(CONFIGURE "${with_error}" text @ONLY)
        file(WRITE ${out_dir}/${spelling} "${text}")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${out_dir}/stamp "${stamp}")
endfunction()

set(TOLVANE_WIDGET_STAND_INS ${CMAKE_BINARY_DIR}/widget_free_includes)
tolvane_make_widget_stand_ins(${TOLVANE_WIDGET_STAND_INS})

function(tolvane_sources_in_widget_free_folders out)
  set(any FALSE)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${TOLVANE_APP_ROOT} ${path})
    if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    if(NOT relative MATCHES "(^|/)(data|domain|state)/")
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
    set(any TRUE)
  endforeach()
  set(${out} ${any} PARENT_SCOPE)
endfunction()

function(tolvane_widget_free_sources)
  cmake_parse_arguments(W "ALL" "" "" ${ARGN})
  foreach(source ${W_UNPARSED_ARGUMENTS})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${TOLVANE_APP_ROOT} ${path})
    if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "\\.cpp$")
      continue()
    endif()
    if(W_ALL)
      set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${TOLVANE_WIDGET_STAND_INS})
    elseif(relative MATCHES "(^|/)(data|domain|state)/")
      set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${TOLVANE_WIDGET_STAND_INS})
      tolvane_use_widget_free_pch(${source})
    endif()
  endforeach()
endfunction()

# tolvane_write_module_links(<file>): write, for the house check, every app module with its
# sources below the app's root, whether it is marked widget-free, and what it links; then every
# target reached from them with what it links, an alias as the target it names. One entry a line:
#   target <name> / widget_free / source <path> / link <name or generator expression>
function(tolvane_write_module_links file)
  get_property(modules GLOBAL PROPERTY TOLVANE_APP_MODULES)
  set(text "")
  set(pending ${modules})
  set(seen)
  while(pending)
    list(POP_FRONT pending name)
    if(name IN_LIST seen OR NOT TARGET ${name})
      continue()
    endif()
    list(APPEND seen ${name})
    string(APPEND text "target ${name}\n")
    get_target_property(aliased ${name} ALIASED_TARGET)
    get_target_property(imported ${name} IMPORTED)
    get_target_property(type ${name} TYPE)
    if(aliased)
      set(links ${aliased})
    elseif(imported OR type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${name} LINK_LIBRARIES)
    endif()
    if(name IN_LIST modules)
      get_target_property(widget_free ${name} TOLVANE_WIDGET_FREE)
      if(widget_free)
        string(APPEND text "widget_free\n")
      endif()
      get_target_property(dir ${name} SOURCE_DIR)
      get_target_property(sources ${name} SOURCES)
      foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH relative ${TOLVANE_APP_ROOT} ${path})
        if(NOT relative MATCHES "^\\.\\./")
          string(APPEND text "source ${relative}\n")
        endif()
      endforeach()
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:([^$<>]*)>$" "\\1" link "${link}")
      string(APPEND text "link ${link}\n")
      if(NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
