#pragma once

// Where the user binds once to somebody else's invite code: the code field and preview, the
// confirmation, the bound code, or the bind of unknown outcome with its check and retry. The
// field keeps what was typed for as long as the page lives, across phases and layouts; leaving
// with a code typed and not bound asks first.

#include "features/referral/state/referral_state.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ReferralController;

class ReferralBindingPanel : public QWidget {
    Q_OBJECT
public:
    ReferralBindingPanel(const QString& initialCode, QWidget* parent = nullptr);

    // Shows the controller's state; again after each change of it.
    void sync(ReferralController& controller);
    QLineEdit* input() const { return input_; }

signals:
    void synced();

private:
    // The state last synced; none before the first sync.
    const ReferralState* state() const;
    QWidget* boundBlock();
    QWidget* unknownBlock();
    QWidget* confirmingBlock();

    QWidget* form_;
    QLineEdit* input_;
    QToolButton* clear_;
    QPushButton* preview_;
    QProgressBar* busy_;
    QLabel* error_;
    QLabel* registration_;
    ReferralController* controller_ = nullptr;
};

}  // namespace tolvane
