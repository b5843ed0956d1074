#include "features/plugins/state/plugin_session.h"

namespace tolvane {

PluginOperationRefused pluginNotConnected()
{
    return shownError<PluginOperationRefused>("plugin_manager.refusal.not_connected", "服务未连接");
}

PluginOperationRefused pluginWorkerTypeUnknown()
{
    return shownError<PluginOperationRefused>("plugin_manager.refusal.worker_type_unknown",
                                              "未找到插件类型，请先刷新已安装插件列表");
}

PluginOperationRefused pluginUserUnavailable()
{
    return shownError<PluginOperationRefused>("plugin_manager.refusal.no_user", "用户身份不可用");
}

} // namespace tolvane
