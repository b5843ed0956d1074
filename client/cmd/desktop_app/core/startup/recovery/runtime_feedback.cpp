/*
 * Runs the problem report as one coroutine: the consent question, then the start of the
 * collection, then the dialog that receives the pending text and awaits it itself.
 */
#include "core/startup/recovery/runtime_feedback.h"

#include "core/i18n/tr.h"
#include "core/startup/recovery/runtime_diagnostics_providers.h"
#include "core/startup/recovery/runtime_feedback_dialog.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_answer.h"

#include <QPointer>

namespace tolvane {

QCoro::Task<void> showRuntimeFeedback(QWidget* context, ProviderContainer& container, int startAttempts)
{
    // The page can be destroyed while the question is open; the guarded pointer then turns null.
    QPointer<QWidget> mounted(context);
    ConfirmOptions options;
    options.cancelLabel = tr(QStringLiteral("common.cancel"));
    options.barrierDismissible = false;
    options.confirmKey = QStringLiteral("runtime_repair_consent");
    ResponsiveDialog* ask = AppDialog::openConfirm(
        context, tr(QStringLiteral("runtime_repair.feedback_title")),
        tr(QStringLiteral("runtime_repair.consent")), tr(QStringLiteral("runtime_repair.collect")), options);
    DialogAnswer asking(ask);
    const std::optional<bool> consent = co_await asking;
    // An optional without a value also differs from true, so closing the question without an
    // answer counts as refusal.
    if (consent != true || !mounted) {
        co_return;
    }
    const RuntimeDiagnosticReader read = container.read(runtimeDiagnosticReaderProvider);
    // The task is handed over unfinished, so the dialog can show progress while it runs.
    ResponsiveDialog* dialog = RuntimeFeedbackDialog::open(mounted, container, read(startAttempts));
    DialogAnswer closing(dialog);
    co_await closing;
}

}  // namespace tolvane
