// The headers nearly every source of the app includes, Qt Widgets aside: the standard library, Qt
// Core and Gui, coroutine tasks and the protocol messages most screens and services share. The
// data/, domain/ and state/ folders compile with this set alone (cmake/WidgetFreeLayers.cmake), so
// a widget class named there without an include is as unknown to the compiler as with no set at
// all; the app's set (app_pch.h) adds the widget stack to it.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <QtCore/QtCore>
#include <QtGui/QtGui>

#include <QCoro/QCoroTask>

#include <google/protobuf/message.h>

#include "brivanta/client/common/common.pb.h"
#include "brivanta/facade/capability/capability.pb.h"
#include "brivanta/facade/llm/chat.pb.h"
#include "brivanta/facade/llm/permissions.pb.h"
