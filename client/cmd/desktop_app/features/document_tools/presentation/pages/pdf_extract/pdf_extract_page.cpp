/*
 * Lets the user choose pages of one PDF and writes them to a new file. The page describes itself
 * to its base as a OneFileTool whose callbacks check and take the file, ask for the output path,
 * supply the work and receive its end. selectedPages_ is the shared selection: typing goes through
 * parsePageRange(), while clicks and quick choices go through selectionChanged(), which rewrites
 * the range field with its signals blocked. A refused range or an ended run is kept in shown_,
 * from which result() words the card.
 */
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"

#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_range.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace tolvane {

namespace {

const QString kPdfExtractTool = QStringLiteral("extract_pdf_pages");

// The engine writes the pages, in the source's order, into the file the run was given.
QCoro::Task<OneFileReply> extract(QString input, QList<int> pages, ToolRunContext run)
{
    // The engine reports no progress: the block stays at 0 % while it works.
    run.setProgress(0.0);
    auto extracting = PdfService::instance().extractPages(input, run.chosen(), pages);
    const PdfResult outcome = co_await std::move(extracting);
    // Without a reported path the file is taken to be the one the run was given; likewise the
    // number of requested pages stands in for a missing count.
    const QString written = outcome.outputPath.value_or(run.chosen());
    OneFileReply reply{.success = outcome.success, .written = written, .error = outcome.error};
    // What the end's words name: a warning only when there is one.
    reply.facts = {{QStringLiteral("count"), QString::number(outcome.count.value_or(int(pages.size())))},
                   {QStringLiteral("path"), QFileInfo(written).fileName()},
                   {QStringLiteral("file"), QFileInfo(written).fileName()}};
    if (!outcome.warnings.isEmpty()) {
        // At most the first three warnings are joined; with five, the last two are not shown.
        reply.facts.append({QStringLiteral("warning"), joinedClauses(outcome.warnings.mid(0, 3))});
    }
    co_return reply;
}

// An extraction that wrote its file but left something out says so in a warning.
bool hasWarning(const OneFileReply& reply)
{
    // The presence of this fact is what separates a partial extraction from a full one in the
    // notifications and in result().
    return std::any_of(reply.facts.begin(), reply.facts.end(), [](const auto& fact) { return fact.first == QLatin1String("warning"); });
}

}  // namespace

PDFExtractPage::PDFExtractPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent)
{
    declare(tool(std::move(onBack)));
}

OneFileTool PDFExtractPage::tool(std::function<void()> onBack)
{
    return {.key = QStringLiteral("pdf_extract"),
            .extensions = {QStringLiteral("pdf")},
            .frame = [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                ToolPageHolders holders = scrollingPdfPageHolders(page, t("document_tools.extract_pages", "Extract pages"),
                                                                  QStringLiteral("content_cut"), onBack, &run,
                                                                  {.settings = buildRightPanel(), .foot = buildBottomBar(run)});
                // Kept for the body callbacks; the frame must have been built before they fill it.
                leftHost_ = scrolledColumn(holders);
                leftHost_->setContentsMargins(0, 0, 0, 0);
                leftHost_->setSpacing(0);
                ToolPageFrame* frame = holders.frame;
                frame->backButton()->setToolTip(t("document_tools.back", "Back"));
                reselect_ = addAppBarAction(*frame, QString(), QStringLiteral("refresh"),
                                            MCPDebugKeys::documentToolAction(kPdfExtractTool, QStringLiteral("reselect")),
                                            [this] { clearFile(); });
                if (reselect_) {
                    // The glyph alone shows it: the tooltip's words are its name too, or a
                    // screen reader would read them only as a description.
                    const QString reselect = t("document_tools.reselect", "Reselect");
                    reselect_->setToolTip(reselect);
                    reselect_->setAccessibleName(reselect);
                }
                return holders;
            },
            .body = {.build = [this](OneFileToolPage&) { build(); }, .update = [this](OneFileToolPage&) { sync(); }},
            .runTexts = {.start = t("document_tools.extract_pages_btn", "Extract Pages"),
                         .busy = t("document_tools.extracting", "Extracting..."),
                         .glyph = QStringLiteral("content_cut"),
                         .busyGlyph = QStringLiteral("hourglass_top"),
                         .progress = t("document_tools.extracting", "Extracting...")},
            .check = [checked = checked_](QString path) { return checkPdfPagesInto(std::move(path), checked); },
            .refusalSeverity = AppFeedbackSeverity::warning,
            .taken = [this](const QString& path) { take(path); },
            .cleared = [this] { forget(); },
            .ready = [this] { return !selectedPages_.isEmpty(); },
            .chooseOutput = [this] { return askOutputPath(); },
            .chosen = [this] { return outputPath_; },
            .onChosen = [this](const QString& path) {
                outputPath_ = path;
                refresh();
            },
            .call = [this](const QString&) { return call(); },
            .end = {.successFeedback = [](const OneFileReply& reply) {
                        // An empty text for a partial extraction leaves the message to showEnd(),
                        // which gives a caution instead.
                        return hasWarning(reply) ? QString() : t("document_tools.extract_complete", "Extraction complete");
                    },
                    .ended = [this](const ToolRunState<OneFileReply>& state) { showEnd(state); }}};
}

void PDFExtractPage::take(const QString& path)
{
    // Starts the new file with no selection, range text, error or result card, since page numbers
    // picked for another document may not exist in this one. outputPath_ is left untouched here;
    // forget() does reset it.
    fileName_ = QFileInfo(path).fileName();
    pageCount_ = checked_->value(path).pageCount;
    // Emptied after the page count has been read; in the other order the lookup would find no
    // entry and yield a default one.
    checked_->clear();
    shown_.reset();
    selectedPages_.clear();
    {
        // Without the blocker, clearing the field would run its change handling and parse the
        // empty text in the middle of the reset.
        const QSignalBlocker quiet(rangeField_);
        rangeField_->clear();
    }
    pageRangeError_.reset();
    launchGuarded(loadPageThumbnails(path, this, thumbs_, [this] { refresh(); }));
}

void PDFExtractPage::forget()
{
    // Drops the thumbnails along with the file they belong to, then undoes what take() set and the
    // chosen output path too.
    thumbs_.drop();
    fileName_.reset();
    pageCount_ = 0;
    shown_.reset();
    selectedPages_.clear();
    {
        const QSignalBlocker quiet(rangeField_);
        rangeField_->clear();
    }
    pageRangeError_.reset();
    outputPath_.reset();
}

QString PDFExtractPage::normalizePdfOutputPath(const QString& path)
{
    // Keeps the folder and passes just the last path component through the naming rules, with
    // "extracted_pages" as the fallback name.
    const QFileInfo info(path);
    const QString name =
        LiteOutputFileTarget::normalizeFileName(QStringLiteral("pdf"), QStringLiteral("extracted_pages"), info.fileName());
    return QDir(info.path()).filePath(name);
}

QCoro::Task<std::optional<QString>> PDFExtractPage::askOutputPath()
{
    // The suggestion is built from the source's name, or from "extracted" when no file is held,
    // and the dialog is offered the source's own folder.
    const QString suggested = outputFileName(fileName_.value_or(QStringLiteral("extracted")), QStringLiteral("_pages"),
                                             QStringLiteral(".pdf"));
    const std::optional<QString> folder =
        chosenFile() ? std::optional(QFileInfo(*chosenFile()).path()) : std::nullopt;
    auto asking = picker()->pickSavePath(t("document_tools.save_extracted_pdf", "Save extracted PDF"),
                                        suggested, {QStringLiteral("pdf")}, folder, this);
    const std::optional<QString> chosen = co_await std::move(asking);
    // No choice stays nullopt, which callers tell apart from a path; a chosen path is normalized
    // before anyone stores it.
    co_return chosen ? std::optional(normalizePdfOutputPath(*chosen)) : std::nullopt;
}

QCoro::Task<void> PDFExtractPage::selectOutputPath()
{
    // The page can be closed while the dialog is open, so the pointer is tested before any member
    // is touched. A cancelled dialog keeps the earlier path.
    QPointer<PDFExtractPage> self(this);
    auto asking = askOutputPath();
    const std::optional<QString> chosen = co_await std::move(asking);
    if (self && chosen) {
        outputPath_ = chosen;
        refresh();
    }
}

void PDFExtractPage::clearOutputPath()
{
    outputPath_.reset();
    refresh();
}

void PDFExtractPage::closeResult()
{
    // Discards just the card; the file, the selection and the output path stay, so another run can
    // follow.
    shown_.reset();
    refresh();
}

QList<int> PDFExtractPage::selectedPages() const
{
    // QSet has no defined order, so the pages are sorted to reach the engine ascending: a set of
    // 7, 2 and 5 gives 2, 5, 7.
    QList<int> pages(selectedPages_.begin(), selectedPages_.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

QString PDFExtractPage::rangeText() const
{
    return rangeField_->text();
}

bool PDFExtractPage::canStart() const
{
    // A range error is not tested here: with some pages selected the start stays possible, and
    // call() then answers with a refusal card.
    return chosenFile().has_value() && !selectedPages_.isEmpty() && !isBusy();
}

void PDFExtractPage::setRangeText(const QString& text)
{
    rangeField_->setText(text);  // its change reads the text
}

void PDFExtractPage::parsePageRange(const QString& text)
{
    // Typed text replaces the whole selection, error included. The field is not written back,
    // which would change the text under the user's cursor; hence refreshSelection() and not
    // selectionChanged().
    ExtractRangeSelection typed = parseExtractRange(text, pageCount_);
    selectedPages_ = std::move(typed.pages);
    pageRangeError_ = std::move(typed.error);
    refreshSelection();
}

void PDFExtractPage::updatePageRangeText()
{
    {
        // The text is derived from the selection here, so its change must not be parsed back into
        // selectedPages_.
        const QSignalBlocker quiet(rangeField_);
        rangeField_->setText(extractRangeText(selectedPages_));
    }
    // The text now comes from the selection itself, so an error left from earlier typing no longer
    // applies.
    pageRangeError_.reset();
}

void PDFExtractPage::selectionChanged()
{
    // The path for selection changes made outside the range field: the text is brought in line
    // first, then the views are refreshed.
    updatePageRangeText();
    refreshSelection();
}

void PDFExtractPage::togglePage(int pageNumber)
{
    // remove() reports whether the page was in the set, so one lookup decides between taking it
    // out and putting it in. The number is not checked against pageCount_; callers must pass an
    // existing page.
    if (!selectedPages_.remove(pageNumber)) {
        selectedPages_.insert(pageNumber);
    }
    selectionChanged();
}

void PDFExtractPage::quickSelect(QuickSelection which)
{
    if (pageCount_ < 1) {
        return;
    }
    // The choice is collected in a new set and replaces the old selection instead of adding to it.
    QSet<int> pages;
    const auto addRange = [&pages](int from, int to, int step) {
        for (int n = from; n <= to; n += step) {
            pages.insert(n);
        }
    };
    switch (which) {
    case QuickSelection::odd: addRange(1, pageCount_, 2); break;
    // A one-page document has no even page, so the loop does not run and the selection becomes
    // empty.
    case QuickSelection::even: addRange(2, pageCount_, 2); break;
    case QuickSelection::first5: addRange(1, std::min(5, pageCount_), 1); break;
    // Twelve pages give max(7, 0) + 1 = 8, so 8 to 12; three pages give max(-2, 0) + 1 = 1, so all
    // three.
    case QuickSelection::last5: addRange(std::max(pageCount_ - 5, 0) + 1, pageCount_, 1); break;
    }
    selectedPages_ = std::move(pages);
    selectionChanged();
}

void PDFExtractPage::toggleSelectAll()
{
    // Comparing sizes is enough as long as the set holds nothing outside 1 to pageCount_. With 4
    // of 10 pages selected all 10 become selected; with 10 of 10 none remain.
    if (selectedPages_.size() == pageCount_) {
        selectedPages_.clear();
    } else {
        selectedPages_.clear();
        for (int n = 1; n <= pageCount_; ++n) {
            selectedPages_.insert(n);
        }
    }
    selectionChanged();
}

std::optional<OneFileCall> PDFExtractPage::call()
{
    if (selectedPages_.isEmpty()) {
        return std::nullopt;
    }
    if (pageRangeError_) {
        // The refusal takes the place of an earlier result in shown_, and returning nullopt means
        // no work is handed over.
        shown_ = Shown{.refusedRange = *pageRangeError_};
        sync();
        return std::nullopt;
    }
    // The sorted pages are copied into the call, so clicks made after this point do not change
    // what the run extracts.
    return [pages = selectedPages()](QString input, ToolRunContext run) { return extract(std::move(input), pages, run); };
}

std::optional<PDFExtractPage::Result> PDFExtractPage::result() const
{
    if (!shown_) {
        return std::nullopt;
    }
    // Worded as it is shown, so that the card follows a switch of language.
    const auto again = [](const QString& text) { return TranslatedTexts::retranslate(text).value_or(text); };
    // A refusal is handled first because such a Shown carries no ended run, and the code below
    // dereferences end.
    if (shown_->refusedRange) {
        return Result{false, t("document_tools.page_range_invalid", "Page range is invalid"), again(*shown_->refusedRange), {}};
    }
    const ToolRunStatus& status = shown_->end->status;
    // Starts out as a failure; just the branch without a warning sets success.
    Result result{false, t("document_tools.extract_failed", "Extraction failed"), {}, {}};
    if (status.phase == ToolRunPhase::failed) {
        // The public message on the card and in the notification: raw exception text stays in the log.
        result.message = status.failure.isEmpty() ? std::nullopt : std::optional(again(status.failure));
        return result;
    }
    // showEnd() stores no phases but done and failed, so done is what remains here, and a done
    // state must carry a reply.
    const OneFileReply& outcome = *shown_->end->result;
    result.outputPath = outcome.written;
    if (!hasWarning(outcome)) {
        result.success = true;
        result.title = t("document_tools.extract_complete", "Extraction complete");
        result.message = t("document_tools.extract_complete_detail", "Extracted {count} pages to {path}", outcome.facts);
    } else {
        // A partial extraction keeps success false yet has its output path set, so the card can
        // still lead to the written file.
        result.title = t("document_tools.extract_partially_complete", "Partial extraction complete");
        result.message = t("document_tools.extract_warning_detail", "Extracted {count} pages to {file}. Note: {warning}", outcome.facts);
    }
    return result;
}

void PDFExtractPage::showEnd(const ToolRunState<OneFileReply>& state)
{
    const ToolRunStatus& status = state.status;
    // Other phases leave the card and the notifications alone.
    if (status.phase != ToolRunPhase::done && status.phase != ToolRunPhase::failed) {
        return;
    }
    // Stored before sync(), so that a body drawn from result() already sees this end.
    shown_ = Shown{.end = state};
    sync();
    // A plain success is the declaration's; a failure is told with its reason, and an extraction
    // that left something out as a caution.
    if (status.phase == ToolRunPhase::failed) {
        feedback().error(t("document_tools.extract_failed_with_error", "Extraction failed: {error}",
                           {{QStringLiteral("error"), status.failure}}));
    } else if (hasWarning(*state.result)) {
        feedback().warning(t("document_tools.extract_partially_complete", "Partial extraction complete"));
    }
}

}  // namespace tolvane
