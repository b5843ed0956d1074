#pragma once

// The app's own log file: on or off, level, file size, file count and days kept; where the logs
// are and how much room they take; the latest lines of the UI and node-agent logs; and deleting
// every log file after a confirmation. The page changes nothing itself: AppLogService stores it.
//
//   auto* page = new LogSettingsPage(AppLogService::instance(), feedback);
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/settings/page_parts/settings_page_parts.h"

#include "core/log/log_config.h"

#include <QCoro/QCoroTask>

#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class AppLogService;

class LogSettingsPage : public SettingsSubPage {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 900;

    LogSettingsPage(AppLogService& service, AppFeedbackNotifier& feedback, QWidget* parent = nullptr);

    bool saving() const { return saving_; }

signals:
    // After each snapshot answer (tests wait for it).
    void snapshotSettled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Load { pending, failed, answered };

    void refresh();
    void rebuild();
    QWidget* configCard();
    QWidget* previewCard();
    QCoro::Task<void> update(AppLogConfig config);
    QCoro::Task<void> clear();

    AppLogService& service_;
    AppFeedbackNotifier& feedback_;
    Load load_ = Load::pending;
    AppLogSnapshot snapshot_;
    int request_ = 0;
    bool saving_ = false;
    QVBoxLayout* body_;
    QBoxLayout* cards_ = nullptr;
};

} // namespace tolvane
