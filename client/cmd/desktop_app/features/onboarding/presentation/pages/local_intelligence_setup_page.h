#pragma once

// The last onboarding page: local AI resources are prepared (or skipped) before the app is used.
// "开始使用" once everything is prepared, otherwise "稍后再说"; both finish the onboarding.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class BusyFocusHold;
class LocalPreparationContent;
class ProviderContainer;

class LocalIntelligenceSetupPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 1040;
    using OnFinish = std::function<QCoro::Task<void>()>;

    LocalIntelligenceSetupPage(ProviderContainer& scope, OnFinish onFinish, QWidget* parent = nullptr);

    LocalPreparationContent* preparation() const { return preparation_; }
    QPushButton* startUsingButton() const { return startUsing_; }
    QPushButton* laterButton() const { return later_; }
    // Where the focus goes as the page opens: "开始使用" once everything is prepared, else the
    // preparation's first control (the choice of what to prepare), else "稍后再说".
    QWidget* entryControl() const;

private:
    void render();
    void finish();
    static QCoro::Task<void> runFinish(QPointer<LocalIntelligenceSetupPage> self);

    OnFinish onFinish_;
    LocalPreparationContent* preparation_;
    QPushButton* startUsing_;
    QPushButton* later_;
    bool finishing_ = false;
    // While the onboarding is being finished, the focus of its two buttons stays on the page.
    BusyFocusHold* hold_;
};

}  // namespace tolvane
