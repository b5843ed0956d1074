# The app's data/, domain/ and state/ folders hold records, clients and state holders, none of which
# may know a widget: a widget include there does not build. Every module links Qt Widgets (the
# precompiled set needs its flags), so the rule cannot come from the link list; instead each source
# of those folders is compiled with a folder of stand-ins searched before Qt's own: one file for
# every header name of Qt Widgets, under both spellings (<QLabel>, <QtWidgets/QLabel>), each of which
# stops the compile naming the header. Every real Widgets header includes
# <QtWidgets/qtwidgets-config.h>, so a widget header reached through another header (a core widget
# included from a state holder) stops the compile too. A widget class named with no include at all
# stops it as well: those sources compile with the precompiled set that leaves Qt Widgets out
# (cmake/pch/widget_free_pch.h), not with the app's, which declares every widget class.
#
# tolvane_widget_free_sources(<sources>...): give the sources that sit in one of those folders
# (below the app's root) the stand-ins and the widget-free precompiled set. Headers are reached
# through the sources that include them.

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
  set(stamp "${widgets_dir} ${Qt6_VERSION} 4")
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
    set(error "#error \"<@spelling@> is a Qt Widgets header, and code of a data/, domain/ or state/ folder uses no widgets: move the widget code to the feature's presentation\"")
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

function(tolvane_widget_free_sources)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH relative ${TOLVANE_APP_ROOT} ${path})
    if(relative MATCHES "^\\.\\./" OR NOT relative MATCHES "\\.cpp$")
      continue()
    endif()
    if(relative MATCHES "(^|/)(data|domain|state)/")
      set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${TOLVANE_WIDGET_STAND_INS})
      tolvane_use_widget_free_pch(${source})
    endif()
  endforeach()
endfunction()
