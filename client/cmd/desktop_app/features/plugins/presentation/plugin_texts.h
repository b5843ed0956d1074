#pragma once

// The plug-in manager's texts and status colours, shared by its cards, dialogs and badges.

#include "features/plugins/domain/plugin_enums.h"
#include "features/plugins/domain/plugin_gpu_acceptance.h"
#include "features/plugins/domain/plugin_operation_state.h"

#include "core/widgets/text/themed_text.h"

#include <QString>

namespace tolvane {

// Fixed texts: "已连接", "已停止", ...
QString pluginStatusText(PluginRunStatus status);
ColorFn pluginStatusColor(PluginRunStatus status);
// "服务不可达": said instead of a run status while the local service cannot be reached.
QString pluginServiceUnreachableText();
// The status colour, or the muted one while the service cannot be reached.
ColorFn pluginBadgeColor(PluginRunStatus status, bool serviceReachable);

QString pluginPreferenceLabel(PluginDevicePreference preference);
// `unknownText`: "待启动" in the runtime selector, "待选择" in the install dialog.
QString pluginDeviceLabel(PluginExecutionDevice device, const QString& unknownText);
QString pluginLayerLabel(PluginInstallLayerType type);

// The overlay's line: the stage (or "处理中..."), then "，" and the rounded percentage when known.
QString pluginOverlayLabel(const PluginOperationState& state);

} // namespace tolvane
