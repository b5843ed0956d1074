#pragma once

// The support page on "/settings/support": the feedback form, the cases the user submitted, the
// cases addressed to the user and the completed downloads. The case tabs load when shown, on the
// refresh button, and silently every `refreshInterval` while one of them is shown; each load also
// updates the support inbox. Opening an unacknowledged case acknowledges it when its dialog closes.
//
//   auto* page = new SupportPage(scope, std::chrono::seconds(30));
//   connect(page, &SupportPage::backRequested, ...);

#include "features/conversation_tools/reference_files/support/support_repository.h"

#include "core/async/timer.h"
#include "core/settings_rows/settings_sub_page.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <chrono>

class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class CompletedDownloadsTab;
class SupportCaseList;

class SupportPage : public SettingsSubPage {
    Q_OBJECT
public:
    enum Tab { feedbackTab = 0, mineTab = 1, receivedTab = 2, downloadsTab = 3 };

    SupportPage(ProviderContainer& scope, std::chrono::milliseconds refreshInterval, QWidget* parent = nullptr);

    void showTab(int index);
    int currentTab() const { return tab_; }
    bool isLoadingCases() const { return loading_; }
    QString caseError() const { return error_; }
    const QList<brivanta::facade::support::SupportCase>& submittedCases() const { return submitted_; }
    const QList<brivanta::facade::support::SupportCase>& receivedCases() const { return received_; }

    QCoro::Task<void> loadCases(bool silent = false);

private:
    QCoro::Task<void> openCase(brivanta::facade::support::SupportCase supportCase);
    void showCaseLists();
    void syncRefreshButton();

    ProviderContainer& scope_;
    const SupportRepository& repository_;
    QList<QPushButton*> tabButtons_;
    QStackedWidget* stack_ = nullptr;
    SupportCaseList* mineList_ = nullptr;
    SupportCaseList* receivedList_ = nullptr;
    CompletedDownloadsTab* downloads_ = nullptr;
    QToolButton* refresh_ = nullptr;
    Timer timer_;
    int tab_ = feedbackTab;
    bool loading_ = false;
    QString error_;
    QList<brivanta::facade::support::SupportCase> submitted_;
    QList<brivanta::facade::support::SupportCase> received_;
};

// Shows SupportPage on its route.
void registerSupportScreen(ProviderContainer& scope);

} // namespace tolvane
