/*
 * Turns plug-in enums and the operation state into display texts and colours, without keeping
 * state. Colours are returned as functions of the theme, so a widget can ask again after the theme
 * changes; texts are plain strings fixed at the call. The switches have no default branch, which
 * lets a compiler warn about a new enumerator, and the code after them catches values outside the
 * enumeration.
 */
#include "features/plugins/presentation/plugin_texts.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

namespace tolvane {

// A value outside the enumeration gives an empty string.
QString pluginStatusText(PluginRunStatus status)
{
    switch (status) {
    case PluginRunStatus::notInstalled:
        return t("plugin_manager.status.not_installed", "Not installed");
    case PluginRunStatus::stopped:
        return t("plugin_manager.status.stopped", "已停止");
    case PluginRunStatus::starting:
        return t("plugin_manager.status.starting", "启动中");
    case PluginRunStatus::connected:
        return t("plugin_manager.status.connected", "已连接");
    case PluginRunStatus::disconnected:
        return t("plugin_manager.status.disconnected", "未连接");
    case PluginRunStatus::silent:
        return t("plugin_manager.status.silent", "静默中");
    case PluginRunStatus::error:
        return t("plugin_manager.status.error", "错误");
    case PluginRunStatus::upgrading:
        return t("plugin_manager.status.upgrading", "升级中");
    }
    return {};
}

// The status is captured by value because the returned function outlives this call. `disconnected`
// and `error` share one colour, so only their texts tell them apart.
ColorFn pluginStatusColor(PluginRunStatus status)
{
    return [status](const ThemeData& theme) {
        const StatusVisualTheme& visual = statusVisualOf(theme);
        switch (status) {
        case PluginRunStatus::starting:
            return visual.warning;
        case PluginRunStatus::connected:
            return visual.success;
        case PluginRunStatus::disconnected:
        case PluginRunStatus::error:
            return visual.error;
        case PluginRunStatus::silent:
            return visual.info;
        case PluginRunStatus::upgrading:
            return theme.colorScheme.tertiary;
        // The resting states leave the switch and take the neutral colour, as does a value outside
        // the enumeration.
        case PluginRunStatus::notInstalled:
        case PluginRunStatus::stopped:
            break;
        }
        return visual.neutral;
    };
}

QString pluginServiceUnreachableText()
{
    return t("plugin_manager.status.service_unreachable", "服务不可达");
}

// An unreachable service hides the status altogether: `connected` and `error` both turn neutral,
// the colour `stopped` has anyway, so the badge needs its own text for this case.
ColorFn pluginBadgeColor(PluginRunStatus status, bool serviceReachable)
{
    if (serviceReachable) {
        return pluginStatusColor(status);
    }
    return [](const ThemeData& theme) { return statusVisualOf(theme).neutral; };
}

// `automatic` shares the final return with values outside the enumeration, so the label falls back
// to automatic instead of being empty.
QString pluginPreferenceLabel(PluginDevicePreference preference)
{
    switch (preference) {
    case PluginDevicePreference::cpuPreferred:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.preference_cpu"), QStringLiteral("仅 CPU"));
    case PluginDevicePreference::gpuPreferred:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.preference_gpu"), QStringLiteral("GPU 优先"));
    case PluginDevicePreference::automatic:
        break;
    }
    return tolvane::tr(QStringLiteral("plugin_manager.runtime.preference_auto"), QStringLiteral("自动"));
}

// The device names are not translated; the wording for an unknown device is left to the caller
// because it depends on where the label stands.
QString pluginDeviceLabel(PluginExecutionDevice device, const QString& unknownText)
{
    switch (device) {
    case PluginExecutionDevice::cpu:
        return QStringLiteral("CPU");
    case PluginExecutionDevice::cuda:
        return QStringLiteral("NVIDIA CUDA");
    case PluginExecutionDevice::mps:
        return QStringLiteral("Apple MPS");
    case PluginExecutionDevice::unknown:
        break;
    }
    return unknownText;
}

// These layer names are fixed and do not go through translation.
QString pluginLayerLabel(PluginInstallLayerType type)
{
    switch (type) {
    case PluginInstallLayerType::rootMetadata:
        return QStringLiteral("Root metadata");
    case PluginInstallLayerType::host:
        return QStringLiteral("Python Host");
    case PluginInstallLayerType::module:
        return QStringLiteral("Plugin module");
    case PluginInstallLayerType::runtime:
        return QStringLiteral("Runtime");
    case PluginInstallLayerType::overlay:
        return QStringLiteral("Overlay");
    case PluginInstallLayerType::model:
        return QStringLiteral("Model");
    }
    return {};
}

// The stage text is built first and then becomes the {stage} part of the longer line. With the
// stage "下载" and a percent of 42, formatPercent gets 0.42 and its result follows "下载，". The test
// asks whether a percent exists, not whether it is above zero, so a known 0 is still shown. Named
// placeholders let a translation change the order.
QString pluginOverlayLabel(const PluginOperationState& state)
{
    QString label = state.stageMessage.value_or(tolvane::tr(QStringLiteral("common.processing"), QStringLiteral("处理中...")));
    if (const auto percent = overlayPercent(state.progress)) {
        label = tolvane::tr(QStringLiteral("plugin_manager.overlay.stage_percent"), QStringLiteral("{stage}，{percent}"),
                            {{QStringLiteral("stage"), label}, {QStringLiteral("percent"), formatPercent(*percent / 100.0)}});
    }
    return label;
}

} // namespace tolvane
