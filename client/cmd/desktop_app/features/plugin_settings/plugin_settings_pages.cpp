/*
 * Chooses the widget shown in each tab of a plug-in's settings page, and wires those pages into
 * the plug-in manager. registerPluginSettingsPages() installs a factory; for a plug-in it opens,
 * that factory calls makeKindSettingsPage(), which hands buildPluginTabView() to the frame as its
 * tab builder. buildPluginTabView() first consults a process-wide table of builders registered per
 * worker type, then its own choice by role and type, and ends at a placeholder when neither has a
 * view. A builder must therefore be registered before the tab it should supply is built.
 */
#include "features/plugin_settings/plugin_settings_pages.h"

#include "features/plugin_settings/state/frame/plugin_client_providers.h"
#include "features/plugin_settings/frame/plugin_instance_monitor.h"
#include "features/plugin_settings/asr/asr_tabs.h"
#include "features/plugin_settings/diarization/diarization_debug_tab.h"
#include "features/plugin_settings/embedding/embedding_config_tab.h"
#include "features/plugin_settings/embedding/embedding_debug_tab.h"
#include "features/plugin_settings/embedding/embedding_instance_kind.h"
#include "features/plugin_settings/image/image_config_tab.h"
#include "features/plugin_settings/image/image_instance_tab.h"
#include "features/plugin_settings/image/unified_recognition_page.h"
#include "features/plugin_settings/rerank/rerank_config_tab.h"
#include "features/plugin_settings/rerank/rerank_debug_tab.h"
#include "features/plugin_settings/translation/translation_config_tab.h"
#include "features/plugin_settings/translation/translation_debug_tab.h"
#include "features/plugin_settings/translation/translation_instance_kind.h"
#include "features/plugin_settings/tts/tts_config_tab.h"
#include "features/plugin_settings/tts/tts_instance_kind.h"
#include "features/plugin_settings/tts/tts_debug_tab.h"

#include "features/plugins/presentation/models/model_lifecycle_card.h"

#include "core/i18n/tr.h"
#include "core/widgets/feedback/empty_state.h"

#include <QVBoxLayout>

#include <map>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// Stands in for a tab that has no view, so that the caller gets a widget rather than null. The
// title is shown as given, so callers pass text that is ready to display.
QWidget* placeholder(const QString& title)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("plugin_tab_placeholder"));
    auto* column = new QVBoxLayout(box);
    column->addWidget(new EmptyState(AppIcon::build, title,
        tolvane::tr(QStringLiteral("plugin_manager.settings.coming"), QStringLiteral("此插件的这部分设置尚未提供"))));
    return box;
}

QWidget* modelTab(ProviderContainer& scope, const InstalledPlugin& plugin, const PluginPageLayout& layout)
{
    return new ModelLifecycleCard(scope,
        {plugin.info.pluginId, plugin.info.workerType, layout.modelTitle, layout.modelGlyph, layout.modelAccent});
}

// The table is a local static, so it is constructed on first use and can be filled from another
// file's start-up code without depending on initialisation order. It has no lock of its own;
// registration and lookup belong on one thread.
std::map<WorkerType, PluginTabViewBuilder>& kindTabBuilders()
{
    static std::map<WorkerType, PluginTabViewBuilder> builders;
    return builders;
}

} // namespace

// A second registration for the same worker type replaces the first. The table is searched on each
// buildPluginTabView() call, so the change reaches tabs built later and leaves existing widgets as
// they are.
void setKindTabViewBuilder(WorkerType workerType, PluginTabViewBuilder builder)
{
    kindTabBuilders()[workerType] = std::move(builder);
}

// Returns a new widget without a parent; the caller has to place it in a layout or parent, or
// delete it.
QWidget* buildPluginTabView(ProviderContainer& scope, const InstalledPlugin& plugin, PluginTabRole role)
{
    // A registered builder takes over the whole worker type: it receives the Model, Instance,
    // Debug and Config roles alike, and the choices below are not reached. It has to return
    // something usable for each role, since there is no falling back from here.
    if (const auto found = kindTabBuilders().find(plugin.info.workerType); found != kindTabBuilders().end()) {
        return found->second(scope, plugin, role);
    }
    const std::optional<PluginPageLayout> layout = pluginPageLayoutFor(plugin.info.workerType);
    // Without a layout there is no label to look up, so the placeholder is titled with the role's
    // key instead.
    if (!layout) {
        return placeholder(pluginTabKey(role));
    }
    const QString label = pluginTabLabel(*layout, role);
    const WorkerType type = plugin.info.workerType;
    switch (role) {
    case PluginTabRole::model:
        return modelTab(scope, plugin, *layout);
    case PluginTabRole::instance:
        if (type == common::WORKER_TYPE_ASR) {
            return new ASRInstanceTab(scope);
        }
        if (type == common::WORKER_TYPE_TTS) {
            return new PolledInstanceTab(scope, ttsInstanceKind());
        }
        if (type == common::WORKER_TYPE_TRANSLATION) {
            return new PolledInstanceTab(scope, translationInstanceKind());
        }
        if (type == common::WORKER_TYPE_IMAGE_OCR) {
            return new ImageInstanceTab(scope);
        }
        if (type == common::WORKER_TYPE_TEXT_EMBEDDING) {
            return new PolledInstanceTab(scope, textEmbeddingInstanceKind());
        }
        if (type == common::WORKER_TYPE_IMAGE_EMBEDDING) {
            return new PolledInstanceTab(scope, imageEmbeddingInstanceKind());
        }
        // Reached by the types not matched above, such as rerank and diarization. A null provider
        // means the type has no hardware monitoring to show, and the tab becomes a placeholder.
        if (const auto* hardware = hardwareMonitoringClientProviderFor(type)) {
            return new PluginInstanceMonitor(scope, *hardware);
        }
        return placeholder(label);
    case PluginTabRole::debug:
        if (type == common::WORKER_TYPE_ASR) {
            return new ASRDebugTab(scope);
        }
        if (type == common::WORKER_TYPE_TTS) {
            return new TTSDebugTab(scope);
        }
        if (type == common::WORKER_TYPE_TRANSLATION) {
            return new TranslationDebugTab(scope);
        }
        if (type == common::WORKER_TYPE_DIARIZATION) {
            return new DiarizationDebugTab(scope);
        }
        if (type == common::WORKER_TYPE_RERANK) {
            return new RerankDebugTab(scope);
        }
        if (type == common::WORKER_TYPE_IMAGE_OCR) {
            return new UnifiedRecognitionPage(scope);
        }
        if (type == common::WORKER_TYPE_TEXT_EMBEDDING) {
            return new EmbeddingDebugTab(scope, textEmbeddingKind());
        }
        if (type == common::WORKER_TYPE_IMAGE_EMBEDDING) {
            return new EmbeddingDebugTab(scope, imageEmbeddingKind());
        }
        // Leaves the switch for the shared placeholder at the end. The Config case does the same:
        // a diarization plug-in, for example, matches none of its types and gets the placeholder
        // under its Config label.
        break;
    case PluginTabRole::config:
        if (type == common::WORKER_TYPE_ASR) {
            return new ASRConfigTab(scope);
        }
        if (type == common::WORKER_TYPE_TTS) {
            return new TTSConfigTab(scope);
        }
        if (type == common::WORKER_TYPE_TRANSLATION) {
            return new TranslationConfigTab(scope);
        }
        if (type == common::WORKER_TYPE_IMAGE_OCR) {
            return new ImageConfigTab(scope);
        }
        // The lambda defers the fetch: nothing is requested while the tab is being chosen, only
        // when the tab calls it. The image kind below passes an empty value in its place.
        if (type == common::WORKER_TYPE_TEXT_EMBEDDING) {
            // PROVIDER_BACKEND_LOCAL_E5
            return new EmbeddingConfigTab(scope, textEmbeddingKind(), [] { return RuntimeModelService::fetchForBackend(1); });
        }
        if (type == common::WORKER_TYPE_IMAGE_EMBEDDING) {
            return new EmbeddingConfigTab(scope, imageEmbeddingKind(), {});
        }
        if (type == common::WORKER_TYPE_RERANK) {
            return new RerankConfigTab(scope);
        }
        break;
    }
    return placeholder(label);
}

PluginSettingsFrame* makeKindSettingsPage(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options)
{
    // Not const, because the layout is moved into the frame below. The null return comes first, so
    // a type with a registered tab builder still gets no page unless it also has a layout.
    std::optional<PluginPageLayout> layout = pluginPageLayoutFor(plugin.info.workerType);
    if (!layout) {
        return nullptr;
    }
    return new PluginSettingsFrame(scope, plugin, options, std::move(*layout), buildPluginTabView);
}

void registerPluginSettingsPages()
{
    // The lambda captures nothing, so it can outlive this call. A null from makeKindSettingsPage()
    // passes through unchanged, and whoever uses the factory has to expect it.
    setPluginSettingsPageFactory([](ProviderContainer& scope, const InstalledPlugin& plugin,
                                     PluginSettingsOptions options) -> PluginSettingsPage* {
        return makeKindSettingsPage(scope, plugin, options);
    });
}

} // namespace tolvane
