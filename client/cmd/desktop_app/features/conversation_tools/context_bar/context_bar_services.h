#pragma once

// What the composer's context bar opens and saves outside itself: the knowledge-base and skill
// pickers of the model settings, and the saved web search configuration. The app fills the
// pickers where it builds its provider scope; without them the buttons open nothing.
//
//   container.override(contextBarServicesProvider.overrideWith([](Ref&) {
//       ContextBarServices services = defaultContextBarServices();
//       services.openSkillPicker = [](QWidget* context, ProviderContainer& scope) { showSkillPicker(context, scope); };
//       return services; }));

#include "features/model_config/data/web_search_config.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct ContextBarServices {
    std::function<void(QWidget* context, ProviderContainer& scope)> openKnowledgeBasePicker;
    std::function<void(QWidget* context, ProviderContainer& scope)> openSkillPicker;
    std::function<QCoro::Task<WebSearchConfig>()> loadWebSearch;
    // Answers the configuration as stored.
    std::function<QCoro::Task<WebSearchConfig>(WebSearchConfig config)> saveWebSearch;
};

// The web search through the node agent's feature service; no pickers.
ContextBarServices defaultContextBarServices();

extern const Provider<ContextBarServices> contextBarServicesProvider;

} // namespace tolvane
