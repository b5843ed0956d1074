// The headers nearly every source of the app includes, parsed once per build instead of once per
// file: the widget-free folders' set (the standard library, Qt Core and Gui, coroutine tasks, the
// shared protocol messages) and Qt's widget stack.
#pragma once

#include "widget_free_pch.h"

#include <QtWidgets/QtWidgets>
