#include "features/document_tools/presentation/pages/common/pdf_folder_run.h"

#include "features/document_tools/presentation/pages/common/run_output_folder.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

QCoro::Task<void> runPdfIntoFolder(QWidget* page, std::optional<QString>& folder, std::shared_ptr<FilePicker> picker,
                                   PdfFolderRun run)
{
    QPointer<QWidget> self(page);
    run.setBusy(true);
    try {
        auto asking = runOutputFolder(folder, picker, page);
        const std::optional<QString> chosen = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        if (!chosen) {
            run.setBusy(false);
            co_return;
        }
        folder = chosen;
        auto making = run.make(*chosen);
        const PdfFolderRunOutcome outcome = co_await std::move(making);
        if (!self) {
            co_return;
        }
        run.setBusy(false);
        run.report(outcome);
    } catch (...) {
        const QString message = run.failureMessage();
        if (!self) {
            co_return;
        }
        run.setBusy(false);
        run.reportFailure(message);
    }
}

}  // namespace tolvane
