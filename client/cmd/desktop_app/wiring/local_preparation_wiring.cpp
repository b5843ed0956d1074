/*
 * Supplies the onboarding page's content through a factory override, by wrapping a preparation
 * panel and translating its detailed phases into the three statuses that the page knows. The panel
 * and the status share one owner, so both describe the same preparation.
 */
#include "wiring/local_preparation_wiring.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "features/onboarding/presentation/pages/local_preparation_content.h"
#include "features/preparation/domain/preparation_owner.h"
#include "features/preparation/presentation/preparation_panel.h"
#include "features/preparation/state/preparation_providers.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

// One owner per page, so that every local-resources page prepares on its own.
class PreparationPanelContent final : public LocalPreparationContent {
public:
    PreparationPanelContent(ProviderContainer& scope, QWidget* parent)
        : LocalPreparationContent(parent), scope_(scope), owner_(PreparationOwner::general())
    {
        auto* layout = columnLayout(this, {0, 0, 0, 0});
        layout->addWidget(new PreparationPanel(scope_, owner_, QStringLiteral("onboarding_prepare_intelligence"), this));
        // The signal carries no value, so a receiver calls status(), which reads the provider
        // afresh.
        watching_ = scope_.listen(preparationProvider(owner_), this, [this] { emit statusChanged(); });
    }

    Status status() const override
    {
        // Four working phases collapse into busy: a run that goes from planning through verifying
        // to completed reports busy, then completed. Any phase not listed here counts as idle.
        switch (scope_.read(preparationProvider(owner_)).state().phase) {
        case PreparationPhase::completed:
            return Status::completed;
        case PreparationPhase::planning:
        case PreparationPhase::preparing:
        case PreparationPhase::cancelling:
        case PreparationPhase::verifying:
            return Status::busy;
        default:
            return Status::idle;
        }
    }

private:
    ProviderContainer& scope_;
    PreparationOwner owner_;
    Subscription watching_;
};

}  // namespace

Override localPreparationPanelOverride()
{
    return localPreparationFactoryProvider.overrideWithValue(
        [](ProviderContainer& scope, QWidget* parent) -> LocalPreparationContent* {
            return new PreparationPanelContent(scope, parent);
        });
}

}  // namespace tolvane
