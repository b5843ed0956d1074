#pragma once

// The usage analytics page: a period of 7, 30 or 90 days (30 at first), a refresh action, and the
// period's figures, its progress or its failure with a retry.
//
//   navigator->push(new UsageAnalyticsPage(scope));

#include "core/state/subscription.h"

#include <QWidget>

template <typename T>
class QFutureWatcher;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace tolvane {

class ProviderContainer;

class UsageAnalyticsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeriods[] = {7, 30, 90};

    explicit UsageAnalyticsPage(ProviderContainer& scope, QWidget* parent = nullptr);

    int period() const { return period_; }
    void choosePeriod(int days);
    void refresh();

private:
    void follow();
    void showState();

    ProviderContainer& scope_;
    int period_ = 30;
    QList<QPushButton*> periodButtons_;
    QStackedLayout* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QFutureWatcher<void>* chartsLoad_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureText_ = nullptr;
    QWidget* bodyHolder_ = nullptr;
    QWidget* body_ = nullptr;
    Subscription memberWatch_;
};

} // namespace tolvane
