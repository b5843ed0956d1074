#pragma once

// The app's own log file: on or off, level, file size, file count and days kept; where the logs
// are and how much room they take; the latest lines of the UI and node-agent logs; and deleting
// every log file after a confirmation. The page changes nothing itself: AppLogService stores it.
// Its parts are built once; each follows the page's updated() and is set where it stands.
//
//   auto* page = new LogSettingsPage(AppLogService::instance(), feedback);
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/settings/page_parts/settings_page_parts.h"

#include "core/log/log_config.h"
#include "core/widgets/binding/bound_part.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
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
    // The snapshot, the configuration or the saving state changed what the page shows.
    void updated();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Load { pending, failed, answered };

    Follow updates() const { return {this, &LogSettingsPage::updated}; }
    void refresh();
    QWidget* failedPanel();
    QWidget* configCard();
    QComboBox* dropdown(QVBoxLayout* body, const QString& label, const QString& key, const QList<int>& values,
        std::function<QString(int)> labelOf, std::function<int(const AppLogConfig&)> read,
        std::function<AppLogConfig(AppLogConfig, int)> change);
    QWidget* previewCard();
    QCoro::Task<void> update(AppLogConfig config);
    QCoro::Task<void> clear();

    AppLogService& service_;
    AppFeedbackNotifier& feedback_;
    Load load_ = Load::pending;
    AppLogSnapshot snapshot_;
    int request_ = 0;
    bool saving_ = false;
    QBoxLayout* cards_;
};

} // namespace tolvane
