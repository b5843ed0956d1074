#pragma once

// What the plug-in state holders ask about the app at the moment of each call: the node-agent
// connection, the signed-in flag and user id, and the time for request ids. Tests give their own.

#include "core/utils/app_errors.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace tolvane {

struct PluginSession {
    std::function<bool()> isConnected;
    std::function<bool()> isLoggedIn;
    // Empty when nobody is signed in.
    std::function<QString()> userId;
    std::function<std::int64_t()> nowMicros;
};

// A refusal before any call: "服务未连接", "未找到插件类型，请先刷新已安装插件列表" or
// "用户身份不可用", raised with its text of the tables, so that a screen shows it through
// publicErrorMessage in the language in force.
class PluginOperationRefused : public StateError {
public:
    using StateError::StateError;
};

PluginOperationRefused pluginNotConnected();
PluginOperationRefused pluginWorkerTypeUnknown();
PluginOperationRefused pluginUserUnavailable();

} // namespace tolvane
