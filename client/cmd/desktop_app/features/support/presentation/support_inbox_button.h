#pragma once

// The top bar's support inbox button: the number of support cases waiting for the user's
// acknowledgement as a badge, refreshed after the first frame, every `refreshInterval` and on
// sign-in; cleared on sign-out. Pressing it opens the support page and refreshes.
//
//   auto* support = new SupportInboxButton(scope, std::chrono::seconds(30), [&](const QString& path) { go(path); });

#include "core/async/timer.h"
#include "core/state/subscription.h"

#include <QToolButton>

#include <chrono>
#include <functional>

namespace tolvane {

class CountBadge;
class ProviderContainer;

class SupportInboxButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 22;
    static inline const QString supportRoute = QStringLiteral("/settings/support");

    // `navigate` replaces the current location with the given path.
    SupportInboxButton(ProviderContainer& scope, std::chrono::milliseconds refreshInterval,
        std::function<void(const QString&)> navigate, QWidget* parent = nullptr);

    std::chrono::milliseconds refreshInterval() const { return refreshInterval_; }
    int shownCount() const;

private:
    void refresh();
    void showCount();

    ProviderContainer& scope_;
    std::chrono::milliseconds refreshInterval_;
    CountBadge* badge_;
    Timer firstFrame_;
    Timer periodic_;
    Subscription counts_;
    Subscription signIn_;
    bool signedIn_ = false;
};

} // namespace tolvane
