/*
 * Stacks the routing editor above the reranker card in the base page's column and starts loading
 * the reranker setting. Both widgets and the load work on the same container.
 */
#include "features/settings/model_providers/model_provider_settings_page.h"

#include "features/settings/reranker/state/reranker_settings_provider.h"
#include "features/settings/reranker/view/reranker_settings_section.h"
#include "features/settings/routing_editor/view/routing_policy_editor.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

#include <QVBoxLayout>

namespace tolvane {

ModelProviderSettingsPage::ModelProviderSettingsPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("settings.providers.title"), QStringLiteral("模型服务")),
          QStringLiteral("model_provider_settings_back"), parent),
      routing_(new RoutingPolicyEditor(scope)), reranker_(new RerankerSettingsSection(scope))
{
    setObjectName(QStringLiteral("model_provider_settings_page"));
    column()->addWidget(routing_);
    column()->addWidget(reranker_);
    // The stretch takes the spare height, so both parts stay at the top.
    column()->addStretch(1);
    // A constructor cannot await, so the load is launched here and may finish after the page is
    // built.
    launchGuarded(scope.read(rerankerSettingsProvider).load());
}

} // namespace tolvane
