#pragma once

// The credit balance badge of the top bar: the state's icon and the balance text in the
// power-glass shell, one accessible button that opens the credit ledger. A new loaded balance
// makes it a live region for one turn of the event loop, so screen readers read it once.

#include "features/shell/presentation/widgets/credit_badge_model.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class PowerGlassShell;

class CreditBalanceBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 44;

    explicit CreditBalanceBadge(std::function<void()> onTap, QWidget* parent = nullptr);

    void setInputs(const CreditBadgeInputs& inputs, bool compact);
    const CreditBadgeInputs& inputs() const { return inputs_; }
    void setReducedMotion(bool reduced);
    bool announcePending() const { return announcePending_; }
    bool isLiveRegion() const;
    QString spokenText() const;

private:
    void refresh();

    std::function<void()> onTap_;
    CreditBadgeInputs inputs_;
    bool hasInputs_ = false;
    bool compact_ = false;
    bool announcePending_ = false;
    bool reducedMotion_ = false;
    PowerGlassShell* shell_;
    QLabel* icon_;
    QLabel* text_;
};

}  // namespace tolvane
