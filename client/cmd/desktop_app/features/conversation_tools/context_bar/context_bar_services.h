#pragma once

// What the composer's context bar opens outside itself: the knowledge-base and skill pickers of
// the model settings. The app fills them where it builds its provider scope; without them the
// buttons open nothing. The web search switch saves through webSearchConfigProvider.
//
//   container.override(contextBarServicesProvider.overrideWith([](Ref&) {
//       ContextBarServices services = defaultContextBarServices();
//       services.openSkillPicker = [](QWidget* context, ProviderContainer& scope) { showSkillPicker(context, scope); };
//       return services; }));

#include "core/state/provider.h"

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

struct ContextBarServices {
    std::function<void(QWidget* context, ProviderContainer& scope)> openKnowledgeBasePicker;
    std::function<void(QWidget* context, ProviderContainer& scope)> openSkillPicker;
};

// No pickers.
ContextBarServices defaultContextBarServices();

extern const Provider<ContextBarServices> contextBarServicesProvider;

} // namespace tolvane
