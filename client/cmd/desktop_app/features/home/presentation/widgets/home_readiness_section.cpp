/*
 * Hosts the readiness card and connects it to the app state. The provider's snapshot is copied
 * into the card at construction and after later changes, while the card's two callbacks start a
 * refresh or navigate.
 */
#include "features/home/presentation/widgets/home_readiness_section.h"

#include "core/i18n/tr.h"

#include "core/async/guarded_launch.h"
#include "core/router/app_location.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "features/onboarding/state/core_readiness_providers.h"
#include "features/onboarding/presentation/widgets/core_readiness_card.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kPadding = 24;
}  // namespace

// The container is kept by reference and used by the callbacks, so it must outlive the section.
HomeReadinessSection::HomeReadinessSection(ProviderContainer& scope, HomePage::Go go, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    // Both callbacks read their data when clicked. The second takes the snapshot from the card, so
    // the destination matches what the user sees.
    card_ = new CoreReadinessCard([this] { launchGuarded(refreshCoreReadiness(scope_)); },
                                  [this, go] { go(configureProviderLocation(card_->snapshot())); });
    // No padding on top: on the home page the first-task card above already leaves 24 below
    // itself.
    auto* layout = columnLayout(this, {kPadding, 0, kPadding, kPadding});
    layout->addWidget(card_);
    card_->setSnapshot(scope_.read(coreReadinessProvider));
    subscription_ = scope_.listen(coreReadinessProvider, this, [this] {
        const auto& snapshot = scope_.read(coreReadinessProvider);
        // An equal snapshot is skipped, so the card is not set again without a change.
        if (!(snapshot == card_->snapshot())) {
            card_->setSnapshot(snapshot);
        }
    });
}

QString HomeReadinessSection::configureProviderLocation(const CoreReadinessSnapshot& snapshot)
{
    // The sign-in location carries /settings as its return target and a translated feature name.
    if (snapshot.requiresAuthentication()) {
        return AppLocation{QStringLiteral("/auth/required"),
                           {{QStringLiteral("returnTo"), QStringLiteral("/settings")},
                            {QStringLiteral("featureName"),
                             tolvane::tr(QStringLiteral("home.readiness.provider"), QStringLiteral("AI 服务"))}}}
            .toString();
    }
    return QStringLiteral("/settings");
}

}  // namespace tolvane
