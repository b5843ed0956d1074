#pragma once

// The readiness card as the home page shows it: a copy of the current snapshot kept in step with
// coreReadinessProvider, refresh wired to refreshCoreReadiness, and the provider button leading
// to the settings (through the sign-in page while signed out).

#include "core/state/subscription.h"
#include "features/home/presentation/pages/home_page.h"

#include <QWidget>

namespace tolvane {

class CoreReadinessCard;
class ProviderContainer;
struct CoreReadinessSnapshot;

class HomeReadinessSection : public QWidget {
    Q_OBJECT
public:
    HomeReadinessSection(ProviderContainer& scope, HomePage::Go go, QWidget* parent = nullptr);

    CoreReadinessCard* card() const { return card_; }
    // Where the provider button leads for a snapshot.
    static QString configureProviderLocation(const CoreReadinessSnapshot& snapshot);

private:
    ProviderContainer& scope_;
    CoreReadinessCard* card_;
    Subscription subscription_;
};

}  // namespace tolvane
