#include "features/document_tools/presentation/pages/common/pdf_folder_run.h"

#include "features/document_tools/presentation/pages/common/run_output_folder.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tolvane {

QCoro::Task<void> runPdfIntoFolder(QWidget* page, std::optional<QString>& folder, std::shared_ptr<FilePicker> picker,
                                   PdfFolderRun run)
{
    QPointer<QWidget> self(page);
    // The busy page disables its start button, and the focus passes to the next control (Clear,
    // which a Space press would run): a run started from inside the page gives the focus back
    // where it was once the page is idle again.
    QWidget* focused = QApplication::focusWidget();
    const QPointer<QWidget> startedFrom = focused && page->isAncestorOf(focused) ? focused : nullptr;
    const auto refocus = [&startedFrom] {
        if (startedFrom && startedFrom->isEnabled() && startedFrom->isVisible()) {
            startedFrom->setFocus(Qt::OtherFocusReason);
        }
    };
    run.setBusy(true);
    try {
        auto asking = runOutputFolder(folder, picker, page);
        const std::optional<QString> chosen = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        if (!chosen) {
            run.setBusy(false);
            refocus();
            co_return;
        }
        folder = chosen;
        auto making = run.make(*chosen);
        const PdfFolderRunOutcome outcome = co_await std::move(making);
        if (!self) {
            co_return;
        }
        run.setBusy(false);
        refocus();
        run.report(outcome);
    } catch (...) {
        const QString message = run.failureMessage();
        if (!self) {
            co_return;
        }
        run.setBusy(false);
        refocus();
        run.reportFailure(message);
    }
}

}  // namespace tolvane
