#pragma once

// One shown promotion: its disclosure, title, price, an open action and a close action. It hides
// itself at the promotion's expiry; opening goes through the launcher with a 5 s limit, and the
// address is checked again right before.

#include "core/async/timer.h"
#include "core/startup/neighbours/promotion_gateway.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace tolvane {

class ProviderContainer;

// Opens an address; `done` gets whether it opened (it may never be called).
using PromotionLauncher = std::function<void(const QUrl& url, std::function<void(bool)> done)>;

class PromotionTile : public QWidget {
    Q_OBJECT
public:
    enum class Opening { idle, pending, failed, expired };
    static constexpr qint64 kLaunchLimitMs = 5'000;

    PromotionTile(ProviderContainer& scope, SearchPromotion promotion, QWidget* fallbackFocus,
        std::function<void()> onDismiss, QWidget* parent = nullptr);

    void setPromotion(SearchPromotion promotion);
    Opening opening() const { return opening_; }

    // Price and actions share one row unless the tile is compact or the text is scaled above 1.5;
    // then the actions stand below the price.
    static bool stacksActions(double width, double textScale);
    bool actionsStacked() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void armExpiry();
    void open();
    void dismiss();
    void setOpening(Opening next);
    void arrange();

    ProviderContainer& scope_;
    SearchPromotion promotion_;
    QPointer<QWidget> fallbackFocus_;
    std::function<void()> onDismiss_;
    Opening opening_ = Opening::idle;
    qint64 openGeneration_ = 0;
    Timer expiry_;
    Timer launchLimit_;
    QWidget* box_;
    QLabel* title_;
    QLabel* price_;
    QBoxLayout* row_;
    QLabel* failed_;
    QPushButton* open_;
    QToolButton* close_;
};

}  // namespace tolvane
