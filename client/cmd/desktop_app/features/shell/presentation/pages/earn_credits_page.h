#pragma once

// The page of "/earn-credits": the credit balance, four cards on how credits are earned (each
// with a button to where that happens) and a note on settlement. It changes nothing itself.

#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QGridLayout;
class QLabel;

namespace tolvane {

class EarnCreditsPage : public QWidget {
    Q_OBJECT
public:
    using Push = std::function<void(const QString& location)>;

    EarnCreditsPage(ProviderContainer& scope, Push push, QWidget* parent = nullptr);

    QLabel* balanceLine() const { return balance_; }
    QLabel* inviteRule() const { return inviteRule_; }
    int cardColumns() const { return columns_; }
    // Two cards a row from a body width of 900, else one.
    static int columnsForWidth(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCard(const QString& glyph, const char* titleKey, const QList<QWidget*>& lines,
                       const char* actionKey, const char* route);
    QWidget* action(const char* labelKey, const char* route);
    void sync();
    void placeCards();

    ProviderContainer& scope_;
    Push push_;
    QLabel* balance_;
    QLabel* inviteRule_;
    QGridLayout* cards_;
    QList<QWidget*> cardWidgets_;
    QWidget* body_;
    QWidget* appBar_ = nullptr;
    int columns_ = 0;
    Subscription balanceSubscription_;
    Subscription referralSubscription_;
};

}  // namespace tolvane
