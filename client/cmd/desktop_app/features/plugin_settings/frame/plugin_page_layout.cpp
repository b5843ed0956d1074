#include "features/plugin_settings/frame/plugin_page_layout.h"

#include "features/plugin_settings/frame/plugin_operation_notifier.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

QString directTooltip(const char* kind)
{
    return tolvane::tr(QStringLiteral("plugin_settings.direct_tooltip"), QStringLiteral("直连模式：直接与 {kind} 插件通信"),
        {{QStringLiteral("kind"), QString::fromLatin1(kind)}});
}

QColor tertiary(const ThemeData& theme)
{
    return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
}

QColor secondary(const ThemeData& theme)
{
    return theme.colorScheme.secondary;
}

QColor infoColor(const ThemeData& theme)
{
    return statusVisualOf(theme).info;
}

QColor warningColor(const ThemeData& theme)
{
    return statusVisualOf(theme).warning;
}

QColor successColor(const ThemeData& theme)
{
    return statusVisualOf(theme).success;
}

} // namespace

std::optional<PluginPageLayout> pluginPageLayoutFor(common::WorkerType workerType)
{
    PluginPageLayout layout;
    layout.workerType = workerType;
    layout.operations = pluginOperationProviderFor(workerType);
    switch (workerType) {
    case common::WORKER_TYPE_ASR:
        layout.headerGlyph = QStringLiteral("mic");
        layout.chipTooltip = directTooltip("ASR");
        layout.showsNotices = false;
        layout.modelTitle = QStringLiteral("ASR");
        layout.modelGlyph = QStringLiteral("mic");
        layout.modelAccent = infoColor;
        return layout;
    case common::WORKER_TYPE_TTS:
        layout.headerGlyph = QStringLiteral("record_voice_over");
        layout.chipTooltip = directTooltip("TTS");
        layout.modelTitle = QStringLiteral("TTS");
        layout.modelGlyph = QStringLiteral("record_voice_over");
        layout.modelAccent = tertiary;
        return layout;
    case common::WORKER_TYPE_DIARIZATION:
        layout.headerGlyph = QStringLiteral("fingerprint");
        layout.chipTooltip = directTooltip("Diarization");
        layout.hasConfig = false;
        layout.takesInstanceFlag = false;
        layout.modelTitle = t("plugin_settings.diarization.title", "声纹识别");
        layout.modelGlyph = QStringLiteral("fingerprint");
        layout.modelAccent = tertiary;
        return layout;
    case common::WORKER_TYPE_TRANSLATION:
        layout.headerGlyph = QStringLiteral("translate");
        layout.chipTooltip = directTooltip("Translation");
        layout.modelTitle = QStringLiteral("Translation");
        layout.modelGlyph = QStringLiteral("translate");
        layout.modelAccent = warningColor;
        return layout;
    case common::WORKER_TYPE_IMAGE_OCR:
        layout.headerGlyph = QStringLiteral("image_search");
        layout.translatedLabels = true;
        layout.debugLast = true;
        layout.liveChip = true;
        layout.showsNotices = false;
        layout.modelTitle = QStringLiteral("OCR");
        layout.modelGlyph = QStringLiteral("document_scanner");
        layout.modelAccent = infoColor;
        return layout;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        layout.headerGlyph = QStringLiteral("image");
        layout.chipTooltip = directTooltip("Image Embedding");
        layout.modelTitle = QStringLiteral("Image Embedding");
        layout.modelGlyph = QStringLiteral("image");
        layout.modelAccent = secondary;
        return layout;
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        layout.headerGlyph = QStringLiteral("text_fields");
        layout.chipTooltip = directTooltip("Text Embedding");
        layout.modelTitle = QStringLiteral("Text Embedding");
        layout.modelGlyph = QStringLiteral("text_fields");
        layout.modelAccent = successColor;
        return layout;
    case common::WORKER_TYPE_RERANK:
        layout.headerGlyph = QStringLiteral("sort");
        layout.translatedLabels = true;
        layout.chipTooltip = tolvane::tr(QStringLiteral("plugin_manager.rerank.direct_connection_tooltip"));
        layout.showsNotices = false;
        layout.modelTitle = QStringLiteral("Rerank");
        layout.modelGlyph = QStringLiteral("sort");
        layout.modelAccent = tertiary;
        return layout;
    case common::WORKER_TYPE_ANALYSIS:
        layout.headerGlyph = QStringLiteral("analytics");
        layout.chipTooltip = t("plugin_settings.direct_service_tooltip", "直连模式：直接与插件微服务通信，性能更高");
        layout.modelFirst = true;
        layout.dropsLeftTabs = true;
        layout.showsNotices = false;
        layout.modelTitle = QStringLiteral("Analysis");
        layout.modelGlyph = QStringLiteral("analytics");
        layout.modelAccent = infoColor;
        return layout;
    default:
        return std::nullopt;
    }
}

std::vector<PluginTabRole> pluginTabRoles(const PluginPageLayout& layout, bool showDebugTab, bool showInstanceTab)
{
    std::vector<PluginTabRole> roles;
    const bool instance = layout.takesInstanceFlag && showInstanceTab;
    if (layout.modelFirst) {
        roles.push_back(PluginTabRole::model);
        if (instance)
            roles.push_back(PluginTabRole::instance);
        if (showDebugTab)
            roles.push_back(PluginTabRole::debug);
        if (layout.hasConfig)
            roles.push_back(PluginTabRole::config);
        return roles;
    }
    if (showDebugTab && !layout.debugLast) {
        roles.push_back(PluginTabRole::debug);
    }
    if (layout.hasConfig) {
        roles.push_back(PluginTabRole::config);
    }
    if (instance) {
        roles.push_back(PluginTabRole::instance);
    }
    roles.push_back(PluginTabRole::model);
    if (showDebugTab && layout.debugLast) {
        roles.push_back(PluginTabRole::debug);
    }
    return roles;
}

QString pluginTabKey(PluginTabRole role)
{
    switch (role) {
    case PluginTabRole::debug:
        return QStringLiteral("debug");
    case PluginTabRole::config:
        return QStringLiteral("config");
    case PluginTabRole::instance:
        return QStringLiteral("instance");
    case PluginTabRole::model:
        break;
    }
    return QStringLiteral("model");
}

QString pluginTabLabel(const PluginPageLayout& layout, PluginTabRole role)
{
    static const char* const fixed[] = {"Debug", "Config", "Instance", "Model"};
    const int index = static_cast<int>(role);
    if (layout.translatedLabels) {
        return tolvane::tr(QStringLiteral("common.") + pluginTabKey(role));
    }
    return QString::fromLatin1(fixed[index]);
}

QString pluginTabGlyph(PluginTabRole role)
{
    switch (role) {
    case PluginTabRole::debug:
        return QStringLiteral("bug_report");
    case PluginTabRole::config:
        return QStringLiteral("settings");
    case PluginTabRole::instance:
        return QStringLiteral("memory");
    case PluginTabRole::model:
        break;
    }
    return QStringLiteral("model_training");
}

} // namespace tolvane
