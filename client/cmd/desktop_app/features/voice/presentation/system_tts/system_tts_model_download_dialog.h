#pragma once

// Downloads one local speech model and follows it through its four stages. It starts the
// download itself (or follows one already running) and can be left only once the download has
// ended: completed, failed, or the call ended without a finished stage.
//
//   co_await SystemTTSModelDownloadDialog::show(parent, scope, model);

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/speech/system_tts.pb.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class SystemTTSModelDownloadDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    SystemTTSModelDownloadDialog(QWidget* parent, ProviderContainer& scope, brivanta::facade::speech::SystemTTSModel model);

    // Completes when the dialog closes; tapping outside does not close it.
    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& scope, brivanta::facade::speech::SystemTTSModel model);

    bool canClose() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct StageRow {
        QLabel* icon = nullptr;
        CircularProgress* spinner = nullptr;
        QString glyph;
    };

    QWidget* buildBody();
    void refresh();
    void close();
    QCoro::Task<void> startDownload();

    ProviderContainer& scope_;
    brivanta::facade::speech::SystemTTSModel model_;
    Subscription subscription_;
    std::shared_ptr<bool> mounted_ = std::make_shared<bool>(true);
    bool callEnded_ = false;
    bool callFailed_ = false;

    StageRow rows_[4];
    QProgressBar* progress_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLabel* failed_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The progress as a fraction of 0..1, none without a positive total.
std::optional<double> systemTTSDownloadFraction(const brivanta::facade::speech::SystemTTSModelDownloadProgress* progress);
// "5.0" for 5,242,880 bytes.
QString systemTTSFormatMiB(std::uint64_t bytes);

} // namespace tolvane
