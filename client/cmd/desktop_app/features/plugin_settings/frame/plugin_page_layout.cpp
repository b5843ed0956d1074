/*
 * Describes the plug-in settings pages as table rows and derives their tabs from them.
 * pluginPageLayoutFor picks the row of a worker type and adds its operation provider.
 * pluginTabRoles turns that layout and the caller's two flags into an ordered list of roles, and
 * pluginTabKey, pluginTabLabel and pluginTabGlyph give each role its key, text and icon. No layout
 * is kept between calls, so the caller owns what it gets.
 */
#include "features/plugin_settings/frame/plugin_page_layout.h"

#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"

#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/theme/scheme_color_of.h"


namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// The kind is read as Latin-1, which suits the plain ASCII names passed in the table below.
QString directTooltip(const char* kind)
{
    return tolvane::tr(QStringLiteral("plugin_settings.direct_tooltip"), QStringLiteral("直连模式：直接与 {kind} 插件通信"),
        {{QStringLiteral("kind"), QString::fromLatin1(kind)}});
}

// The layout stores colour functions like this one instead of colours, so the accent is worked out
// from whichever theme is passed when it is needed.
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

// Rows name only what differs from the defaults in PluginPageLayout. Designated initialisers must
// follow the order in which the struct declares its fields, so a new field has to be placed
// accordingly in each row that sets it.
std::optional<PluginPageLayout> pluginPageLayoutFor(common::WorkerType workerType)
{
    // Listed afresh on each call: the tooltips and the diarization title follow the language of
    // the moment.
    const PluginPageLayout pages[] = {
        {.workerType = common::WORKER_TYPE_ASR, .headerGlyph = QStringLiteral("mic"), .chipTooltip = directTooltip("ASR"),
            .showsNotices = false, .modelTitle = QStringLiteral("ASR"), .modelGlyph = QStringLiteral("mic"),
            .modelAccent = infoColor},
        {.workerType = common::WORKER_TYPE_TTS, .headerGlyph = QStringLiteral("record_voice_over"),
            .chipTooltip = directTooltip("TTS"), .modelTitle = QStringLiteral("TTS"),
            .modelGlyph = QStringLiteral("record_voice_over"), .modelAccent = tertiaryOrSecondary},
        {.workerType = common::WORKER_TYPE_DIARIZATION, .headerGlyph = QStringLiteral("fingerprint"), .hasConfig = false,
            .takesInstanceFlag = false, .chipTooltip = directTooltip("Diarization"),
            .modelTitle = t("plugin_settings.diarization.title", "声纹识别"), .modelGlyph = QStringLiteral("fingerprint"),
            .modelAccent = tertiaryOrSecondary},
        {.workerType = common::WORKER_TYPE_TRANSLATION, .headerGlyph = QStringLiteral("translate"),
            .chipTooltip = directTooltip("Translation"), .modelTitle = QStringLiteral("Translation"),
            .modelGlyph = QStringLiteral("translate"), .modelAccent = warningColor},
        {.workerType = common::WORKER_TYPE_IMAGE_OCR, .headerGlyph = QStringLiteral("image_search"), .translatedLabels = true,
            .debugLast = true, .liveChip = true, .showsNotices = false, .modelTitle = QStringLiteral("OCR"),
            .modelGlyph = QStringLiteral("document_scanner"), .modelAccent = infoColor},
        {.workerType = common::WORKER_TYPE_IMAGE_EMBEDDING, .headerGlyph = QStringLiteral("image"),
            .chipTooltip = directTooltip("Image Embedding"), .modelTitle = QStringLiteral("Image Embedding"),
            .modelGlyph = QStringLiteral("image"), .modelAccent = secondary},
        {.workerType = common::WORKER_TYPE_TEXT_EMBEDDING, .headerGlyph = QStringLiteral("text_fields"),
            .chipTooltip = directTooltip("Text Embedding"), .modelTitle = QStringLiteral("Text Embedding"),
            .modelGlyph = QStringLiteral("text_fields"), .modelAccent = successColor},
        {.workerType = common::WORKER_TYPE_RERANK, .headerGlyph = QStringLiteral("sort"), .translatedLabels = true,
            .chipTooltip = tolvane::tr(QStringLiteral("plugin_manager.rerank.direct_connection_tooltip")),
            .showsNotices = false, .modelTitle = QStringLiteral("Rerank"), .modelGlyph = QStringLiteral("sort"),
            .modelAccent = tertiaryOrSecondary},
        {.workerType = common::WORKER_TYPE_ANALYSIS, .headerGlyph = QStringLiteral("analytics"), .modelFirst = true,
            .dropsLeftTabs = true, .chipTooltip = t("plugin_settings.direct_service_tooltip", "直连模式：直接与插件微服务通信，性能更高"),
            .showsNotices = false, .modelTitle = QStringLiteral("Analysis"), .modelGlyph = QStringLiteral("analytics"),
            .modelAccent = infoColor},
    };
    for (const PluginPageLayout& page : pages) {
        if (page.workerType == workerType) {
            // The table is local to this call, so the matching row is copied out. Rows leave
            // operations null, and it is looked up here just for the one that matched.
            PluginPageLayout layout = page;
            layout.operations = pluginOperationProviderFor(workerType);
            return layout;
        }
    }
    return std::nullopt;
}

// Model is in every result, so the list is never empty. Instance needs both the caller's flag and
// the layout's takesInstanceFlag, Debug depends on the caller's flag, and Config on the layout
// alone.
std::vector<PluginTabRole> pluginTabRoles(const PluginPageLayout& layout, bool showDebugTab, bool showInstanceTab)
{
    std::vector<PluginTabRole> roles;
    const bool instance = layout.takesInstanceFlag && showInstanceTab;
    // This branch returns its own order and does not consult debugLast. With showDebugTab off and
    // showInstanceTab on, the analysis page gets model, instance, config.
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
    // With both flags set, the TTS page gets debug, config, instance, model, while diarization,
    // having neither Config nor Instance, gets debug, model.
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
    // The opposite debugLast test to the one above, so Debug is added at most once. Image OCR with
    // both flags set gets config, instance, model, debug.
    if (showDebugTab && layout.debugLast) {
        roles.push_back(PluginTabRole::debug);
    }
    return roles;
}

// These words also complete the translation keys built in pluginTabLabel, so renaming one changes
// the key looked up there.
QString pluginTabKey(PluginTabRole role)
{
    switch (role) {
    case PluginTabRole::debug:
        return QStringLiteral("debug");
    case PluginTabRole::config:
        return QStringLiteral("config");
    case PluginTabRole::instance:
        return QStringLiteral("instance");
    // Model leaves the switch for the final return, which also answers for a value outside the
    // enum. Without a default label, compilers can warn when a new role is not handled.
    case PluginTabRole::model:
        break;
    }
    return QStringLiteral("model");
}

QString pluginTabLabel(const PluginPageLayout& layout, PluginTabRole role)
{
    // Indexed by the role's numeric value, so the order must match PluginTabRole: debug is 0 and
    // model is 3. A new role needs an entry at its own position.
    static const char* const fixed[] = {"Debug", "Config", "Instance", "Model"};
    const int index = static_cast<int>(role);
    if (layout.translatedLabels) {
        // For the config role the key is "common.config".
        return tolvane::tr(QStringLiteral("common.") + pluginTabKey(role));
    }
    return QString::fromLatin1(fixed[index]);
}

// Returns an icon name, not a picture; as in pluginTabKey, the model role is served by the return
// after the switch.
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
