// The headers nearly every source of the app includes, parsed once per build instead of once per
// file: the standard library, Qt's widget stack, coroutine tasks and the protocol messages most
// screens and services share.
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
// Lets the widget-free folders' stand-ins through (cmake/WidgetFreeLayers.cmake) when a source reads
// this set as text; a source's own widget include after it still stops its compile.
#define TOLVANE_PCH_TAKES_WIDGETS
#include <QtWidgets/QtWidgets>
#undef TOLVANE_PCH_TAKES_WIDGETS

#include <QCoro/QCoroTask>

#include <google/protobuf/message.h>

#include "brivanta/client/common/common.pb.h"
#include "brivanta/facade/capability/capability.pb.h"
#include "brivanta/facade/llm/chat.pb.h"
#include "brivanta/facade/llm/permissions.pb.h"
