#pragma once

// The model provider settings page: the routing policy editor at the top and the reranker card
// below it. Opening the page loads the reranker setting.
//
//   auto* page = new ModelProviderSettingsPage(scope);
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/settings/page_parts/settings_page_parts.h"

namespace tolvane {

class ProviderContainer;
class RerankerSettingsSection;
class RoutingPolicyEditor;

class ModelProviderSettingsPage : public SettingsSubPage {
    Q_OBJECT
public:
    explicit ModelProviderSettingsPage(ProviderContainer& scope, QWidget* parent = nullptr);

    RoutingPolicyEditor* routingEditor() const { return routing_; }
    RerankerSettingsSection* rerankerSection() const { return reranker_; }

private:
    RoutingPolicyEditor* routing_;
    RerankerSettingsSection* reranker_;
};

} // namespace tolvane
