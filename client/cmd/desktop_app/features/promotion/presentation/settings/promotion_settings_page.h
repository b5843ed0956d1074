#pragma once

// The promotion settings: whether promotions show now, how long a pause has left, the pause and
// resume actions, and what promotions use. It re-reads the clock every 60 s while shown.

#include "features/promotion/domain/promotion_choice.h"

#include "core/async/timer.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class PromotionSettingsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kRefreshMs = 60'000;

    explicit PromotionSettingsPage(ProviderContainer& scope, QWidget* parent = nullptr);

    QLabel* statusLine() const { return status_; }
    QLabel* remainingLine() const { return remaining_; }
    QLabel* untilLine() const { return until_; }
    QLabel* migrationNotice() const { return migration_; }

private:
    void render();
    void act(bool pausing);

    ProviderContainer& scope_;
    QLabel* status_;
    QLabel* until_;
    QLabel* remaining_;
    QLabel* migration_;
    QPushButton* pause_;
    QPushButton* resume_;
    QPushButton* retry_;
    Subscription watching_;
    Timer refresh_;
};

}  // namespace tolvane
