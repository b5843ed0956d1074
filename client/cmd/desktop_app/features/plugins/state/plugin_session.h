#pragma once

// What the plug-in state holders ask about the app at the moment of each call: the node-agent
// connection, the signed-in flag and user id, and the time for request ids. Tests give their own.

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace tolvane {

struct PluginSession {
    std::function<bool()> isConnected;
    std::function<bool()> isLoggedIn;
    // Empty when nobody is signed in.
    std::function<QString()> userId;
    std::function<std::int64_t()> nowMicros;
};

// "服务未连接", "未找到插件类型，请先刷新已安装插件列表", "用户身份不可用": refusals before any call.
class PluginOperationRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
