/*
 * Turns a page's texts and callbacks into the spec and the job that a ToolRun works from.
 * pdfIntoFolderSpec covers how a run is judged and told: a result without success becomes a
 * failure text, and the end handler reports either that text or the written file. pdfIntoFolderJob
 * covers one run: where the folder comes from, who keeps it and the work itself.
 */
#include "features/document_tools/presentation/pages/common/pdf_into_folder_run.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/platform/file_picker/file_picker.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace tolvane {

ToolRunSpec<PdfWritten> pdfIntoFolderSpec(AppFeedbackNotifier& feedback, PdfIntoFolderTexts texts,
                                          std::function<std::optional<ToolRunJob<PdfWritten>>()> prepare,
                                          std::function<void()> onEnd)
{
    // The lambdas below copy `filled` and the key pair, so the translation is looked up when the
    // text is needed. The pair holds bare pointers, which must outlive the run, as string literals
    // do.
    const auto filled = [](const PdfRunText& text, const TrArgs& args) { return t(text.key, text.fallback, args); };
    return {.texts = texts.run,
            .prepare = std::move(prepare),
            .failureOf = [filled, failed = texts.failed](const PdfWritten& written) -> std::optional<QString> {
                if (written.result.success) {
                    return std::nullopt;
                }
                // A refusal without a reason is still a failure; {error} is then filled with an
                // empty string.
                return filled(failed, {{QStringLiteral("error"), written.result.error.value_or(QString())}});
            },
            .thrownText = [filled, thrown = texts.thrown](const QString& reason) {
                return filled(thrown, {{QStringLiteral("error"), reason}});
            },
            .onEnd = [&feedback, filled, done = texts.written, onEnd = std::move(onEnd)](const ToolRunState<PdfWritten>& state) {
                // The page's own handler runs first; `feedback` is held by reference and must
                // outlive the spec. Phases other than failed and done tell nothing here.
                onEnd();
                if (state.status.phase == ToolRunPhase::failed) {
                    feedback.error(state.status.failure);
                } else if (state.status.phase == ToolRunPhase::done && state.result) {
                    const PdfResult& result = state.result->result;
                    // With no count, 12 expected pages and the wished path "/out/a.pdf", the
                    // message gets "12" and "a.pdf".
                    feedback.success(filled(done, {{QStringLiteral("count"), QString::number(result.count.value_or(state.result->expectedPages))},
                                                   {QStringLiteral("file"), QFileInfo(result.outputPath.value_or(state.result->wishedPath)).fileName()}}));
                }
            }};
}

ToolRunJob<PdfWritten> pdfIntoFolderJob(std::shared_ptr<FilePicker> picker, QWidget* owner, std::optional<QString> chosen,
                                        std::function<void(const QString&)> keep,
                                        std::function<QCoro::Task<PdfWritten>(ToolRunContext)> work)
{
    // The QPointer turns null if the page is destroyed before the folder is asked for.
    return {.chooseOutput = [picker = std::move(picker), owner = QPointer<QWidget>(owner)] { return askFolder(picker, owner); },
            .chosen = std::move(chosen),
            .onChosen = std::move(keep),
            .work = std::move(work)};
}

}  // namespace tolvane
