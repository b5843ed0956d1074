/*
 * Builds the description of a plug-in settings page from its worker type and derives the page's
 * tabs from it. pluginPageSpecFor starts from a default PluginPageSpec and lets one switch case
 * override what that page needs; a worker type without a case yields no spec. pluginTabRoles reads
 * the spec's flags together with the caller's to order the tabs, and the key, label and glyph
 * functions then translate each role for display. The functions share no mutable state.
 */
#include "features/plugin_settings/frame/plugin_page_spec.h"

#include "features/plugin_settings/frame/plugin_operation_notifier.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// The sentence is fixed and only the kind varies: "TTS" takes the place of %1.
QString directTooltip(const char* kind)
{
    return QStringLiteral("直连模式：直接与 %1 插件通信").arg(QString::fromLatin1(kind));
}

// A scheme may carry no tertiary colour; an invalid QColor is the sign of that, and secondary
// stands in for it.
QColor tertiary(const ThemeData& theme)
{
    return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
}

QColor secondary(const ThemeData& theme)
{
    return theme.colorScheme.secondary;
}

// The status colours are read from the theme passed in, so these accents follow a theme change
// when they are called again.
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

std::optional<PluginPageSpec> pluginPageSpecFor(common::WorkerType workerType)
{
    // Fields that a case does not assign keep their defaults from PluginPageSpec, so changing a
    // default there affects the pages that are silent about it.
    PluginPageSpec spec;
    spec.workerType = workerType;
    // Looked up before the switch because the lookup depends only on the worker type, which spares
    // each case from repeating it.
    spec.operations = pluginOperationProviderFor(workerType);
    switch (workerType) {
    case common::WORKER_TYPE_ASR:
        spec.headerGlyph = QStringLiteral("mic");
        spec.chipTooltip = directTooltip("ASR");
        spec.showsNotices = false;
        spec.modelTitle = QStringLiteral("ASR");
        spec.modelGlyph = QStringLiteral("mic");
        // The function itself is stored, not its result, so no theme is needed to build a spec.
        spec.modelAccent = infoColor;
        return spec;
    case common::WORKER_TYPE_TTS:
        spec.headerGlyph = QStringLiteral("record_voice_over");
        spec.chipTooltip = directTooltip("TTS");
        spec.modelTitle = QStringLiteral("TTS");
        spec.modelGlyph = QStringLiteral("record_voice_over");
        spec.modelAccent = tertiary;
        return spec;
    case common::WORKER_TYPE_DIARIZATION:
        spec.headerGlyph = QStringLiteral("fingerprint");
        spec.chipTooltip = directTooltip("Diarization");
        // With Config and Instance both ruled out, this page can have only Debug and Model,
        // whatever showInstanceTab says.
        spec.hasConfig = false;
        spec.takesInstanceFlag = false;
        spec.modelTitle = QStringLiteral("声纹识别");
        spec.modelGlyph = QStringLiteral("fingerprint");
        spec.modelAccent = tertiary;
        return spec;
    case common::WORKER_TYPE_TRANSLATION:
        spec.headerGlyph = QStringLiteral("translate");
        spec.chipTooltip = directTooltip("Translation");
        spec.modelTitle = QStringLiteral("Translation");
        spec.modelGlyph = QStringLiteral("translate");
        spec.modelAccent = warningColor;
        return spec;
    case common::WORKER_TYPE_IMAGE_OCR:
        spec.headerGlyph = QStringLiteral("image_search");
        spec.translatedLabels = true;
        // Moves Debug behind Model in pluginTabRoles. This case also sets liveChip and assigns no
        // chipTooltip.
        spec.debugLast = true;
        spec.liveChip = true;
        spec.showsNotices = false;
        spec.modelTitle = QStringLiteral("OCR");
        spec.modelGlyph = QStringLiteral("document_scanner");
        spec.modelAccent = infoColor;
        return spec;
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        spec.headerGlyph = QStringLiteral("image");
        spec.chipTooltip = directTooltip("Image Embedding");
        spec.modelTitle = QStringLiteral("Image Embedding");
        spec.modelGlyph = QStringLiteral("image");
        spec.modelAccent = secondary;
        return spec;
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        spec.headerGlyph = QStringLiteral("text_fields");
        spec.chipTooltip = directTooltip("Text Embedding");
        spec.modelTitle = QStringLiteral("Text Embedding");
        spec.modelGlyph = QStringLiteral("text_fields");
        spec.modelAccent = successColor;
        return spec;
    case common::WORKER_TYPE_RERANK:
        spec.headerGlyph = QStringLiteral("sort");
        spec.translatedLabels = true;
        // The text is resolved now, so a spec kept across a language change still holds the old
        // wording until it is built again.
        spec.chipTooltip = tolvane::tr(QStringLiteral("plugin_manager.rerank.direct_connection_tooltip"));
        spec.showsNotices = false;
        spec.modelTitle = QStringLiteral("Rerank");
        spec.modelGlyph = QStringLiteral("sort");
        spec.modelAccent = tertiary;
        return spec;
    // Takes in every worker type not listed above, and the partly filled spec is dropped.
    default:
        return std::nullopt;
    }
}

// Model is added unconditionally, so the result has at least one tab. The caller's flags can hide
// Debug and Instance but have no say over Config.
std::vector<PluginTabRole> pluginTabRoles(const PluginPageSpec& spec, bool showDebugTab, bool showInstanceTab)
{
    std::vector<PluginTabRole> roles;
    // Both sides must agree: a page that does not take the instance flag gets no Instance tab even
    // when the caller asks for one.
    const bool instance = spec.takesInstanceFlag && showInstanceTab;
    if (showDebugTab && !spec.debugLast) {
        roles.push_back(PluginTabRole::debug);
    }
    if (spec.hasConfig) {
        roles.push_back(PluginTabRole::config);
    }
    if (instance) {
        roles.push_back(PluginTabRole::instance);
    }
    roles.push_back(PluginTabRole::model);
    // The two Debug tests differ only in debugLast, so one of them at most applies. With
    // hasConfig, takesInstanceFlag, debugLast and both caller flags true, the order is config,
    // instance, model, debug.
    if (showDebugTab && spec.debugLast) {
        roles.push_back(PluginTabRole::debug);
    }
    return roles;
}

// The returned word doubles as the last part of the translation key in pluginTabLabel, so the two
// have to change together.
QString pluginTabKey(PluginTabRole role)
{
    switch (role) {
    case PluginTabRole::debug:
        return QStringLiteral("debug");
    case PluginTabRole::config:
        return QStringLiteral("config");
    case PluginTabRole::instance:
        return QStringLiteral("instance");
    // Falls to the return below the switch, which serves as the answer for any value not matched
    // by a case as well.
    case PluginTabRole::model:
        break;
    }
    return QStringLiteral("model");
}

QString pluginTabLabel(const PluginPageSpec& spec, PluginTabRole role)
{
    // The role's numeric value picks the entry, so these labels must stay in the order of the
    // enum's values.
    static const char* const fixed[] = {"Debug", "Config", "Instance", "Model"};
    const int index = static_cast<int>(role);
    if (spec.translatedLabels) {
        // The debug role, for example, looks up "common.debug"; the fixed English labels are not
        // used on this path.
        return tolvane::tr(QStringLiteral("common.") + pluginTabKey(role));
    }
    return QString::fromLatin1(fixed[index]);
}

// Gives the icon name for a role; a new role needs its own case here, or it shows the model icon.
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
