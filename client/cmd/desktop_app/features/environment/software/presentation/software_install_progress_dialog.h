#pragma once

// The install dialog: it opens the install stream when shown and follows it with a status line,
// a progress bar and the live log; its only button, "关闭", is enabled once the run has ended.
// `onCompleted` runs once, when the run ends. Closing the dialog cancels the stream, and so does a
// step outside the confirmed plan. The output of the install steps stays in the dialog; none of
// it is logged.

#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/environment/software/data/services/software_grpc_service.h"
#include "features/environment/software/presentation/software_install_progress.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tolvane {

class IconLabel;

class SoftwareInstallProgressDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    SoftwareInstallProgressDialog(QWidget* parent, const SoftwareGrpcService& service, QStringList componentIds,
        SoftwareInstallSteps confirmedSteps, QList<env::SoftwareRegistryEndpoint> registryOverrides,
        std::function<void()> onCompleted);
    ~SoftwareInstallProgressDialog() override;

    const SoftwareInstallProgress& progress() const { return progress_; }
    // Whether the install stream has ended (after the run, or when something came after its end).
    bool streamEnded() const { return streamEnded_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes it only once the run has ended, like its button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Parts;
    SoftwareInstallProgressDialog(QWidget* parent, const SoftwareGrpcService& service, QStringList componentIds,
        SoftwareInstallSteps confirmedSteps, QList<env::SoftwareRegistryEndpoint> registryOverrides,
        std::function<void()> onCompleted, Parts parts);

    void start();
    void ended(bool endedNow);
    void render();

    const SoftwareGrpcService& service_;
    QStringList componentIds_;
    QList<env::SoftwareRegistryEndpoint> overrides_;
    std::function<void()> onCompleted_;
    SoftwareInstallProgress progress_;
    SoftwareInstallStream stream_;
    bool started_ = false;
    bool streamEnded_ = false;
    IconLabel* icon_;
    QLabel* status_;
    QProgressBar* bar_;
    QPlainTextEdit* log_;
    QPushButton* close_;
};

} // namespace tolvane
