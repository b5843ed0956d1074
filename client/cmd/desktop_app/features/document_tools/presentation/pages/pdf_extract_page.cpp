/*
 * Loads one PDF, keeps a single set of chosen pages in step with the range field, and hands both
 * to the extraction run. Typed text goes through parsePageRange() into the set; tiles and buttons
 * change the set first and write it back to the field with signals blocked, so neither path sets
 * off the other. Each load or clear raises loadGeneration_, by which work still waiting finds out
 * that it is outdated. A start passes through prepareRun() and ends in showEnd(), which leaves the
 * outcome in result_ and announces it.
 */
#include "features/document_tools/presentation/pages/pdf_extract_page.h"

#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_range.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/lite_output_file_target.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

const QString kTool = QStringLiteral("extract_pdf_pages");

// Keeps the extension, unlike QFileInfo::baseName(): "/docs/a.pdf" gives "a.pdf".
QString baseName(const QString& path)
{
    return QFileInfo(path).fileName();
}

}  // namespace

PDFExtractPage::PDFExtractPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("pdf_extract_page"));
    // Both callbacks capture the page itself, and the page is passed as the run's parent.
    run_ = new ToolRun<PdfResult>({.texts = {.start = t("document_tools.extract_pages_btn", "Extract Pages"),
                                             .busy = t("document_tools.extracting", "Extracting..."),
                                             .glyph = QStringLiteral("content_cut"),
                                             .busyGlyph = QStringLiteral("hourglass_top"),
                                             .progress = t("document_tools.extracting", "Extracting...")},
                                   .prepare = [this] { return prepareRun(); },
                                   .onEnd = [this](const ToolRunState<PdfResult>& state) { showEnd(state); }},
                                  this);
    auto* left = new QWidget;
    leftHost_ = columnLayout(left, {0, 0, 0, 0});
    frame_ = new ToolPageFrame({.title = t("document_tools.extract_pages", "Extract pages"),
                                .subtitle = QString(),
                                .glyph = QStringLiteral("content_cut"),
                                .content = left,
                                .settingsPanel = buildRightPanel(),
                                .bottomBar = buildBottomBar(),
                                .onBack = std::move(onBack)});
    frame_->backButton()->setToolTip(t("document_tools.back", "Back"));
    reselect_ = addAppBarAction(*frame_, QString(), QStringLiteral("refresh"),
                                MCPDebugKeys::documentToolAction(kTool, QStringLiteral("reselect")),
                                [this] { clearFile(); });
    if (reselect_) {
        reselect_->setToolTip(t("document_tools.reselect", "Reselect"));
    }
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(frame_);
    // Comes last, once the panels, the frame and the reselect action are in place.
    rebuild();
}

// Passes the picked path to loadFile(), so a picked file goes through the same check and reset as
// one loaded directly.
QCoro::Task<void> PDFExtractPage::selectFile()
{
    return pickPdfInto(picker_, this, [this](QString path) { return loadFile(std::move(path)); });
}

// The new file replaces the old one only after its check has passed; a refused file gives a
// warning and leaves the chosen file, its selection and its result in place.
QCoro::Task<void> PDFExtractPage::loadFile(QString path)
{
    QPointer<PDFExtractPage> self(this);
    // Raised before the wait, so the latest request wins. If A takes 1 and B takes 2 while A is
    // being checked, A finds 2 on its return and stops without a change or a warning.
    const int generation = ++loadGeneration_;
    auto checking = checkPdfPages(path);
    const PdfFileCheck checked = co_await std::move(checking);
    // The page may have been destroyed during the wait, so self is tested before the member is
    // read.
    if (!self || loadGeneration_ != generation) {
        co_return;
    }
    if (checked.refusal) {
        feedback_.warning(*checked.refusal);
        co_return;
    }
    // From here to rebuild() nothing is awaited, so no other load can slip in between the old
    // file's state and the new one's.
    selectedFile_ = path;
    fileName_ = baseName(path);
    pageCount_ = checked.pageCount;
    result_.reset();
    thumbs_.images.clear();
    // Set before rebuild(), so the new tiles already start out as loading.
    thumbs_.loading = true;
    thumbs_.progress = 0;
    selectedPages_.clear();
    {
        // Clearing the field would otherwise run parsePageRange() and refresh the views in the
        // middle of the reset. The selection and the error are therefore reset by hand.
        const QSignalBlocker quiet(rangeField_);
        rangeField_->clear();
    }
    pageRangeError_.reset();
    rebuild();
    // Not awaited: the load is over once the file is shown, and the thumbnails follow by
    // themselves.
    launchGuarded(loadThumbnails(path, generation));
}

// Fills thumbs_ for one generation. The first callback tells the loader whether that generation
// still holds; the other two update the progress and rebuild the page.
QCoro::Task<void> PDFExtractPage::loadThumbnails(QString path, int generation)
{
    return loadPageThumbnails(std::move(path), kThumbnailWidth, this, [this, generation] { return loadGeneration_ == generation; },
                              thumbs_, [this] { updateThumbnailProgress(); }, [this] { rebuild(); });
}

// Returns the page to its state without a file. Raising the generation first makes a check or
// thumbnail load still under way outdated, so it cannot bring the old file back.
void PDFExtractPage::clearFile()
{
    ++loadGeneration_;
    selectedFile_.reset();
    fileName_.reset();
    pageCount_ = 0;
    result_.reset();
    thumbs_.images.clear();
    thumbs_.loading = false;
    selectedPages_.clear();
    {
        const QSignalBlocker quiet(rangeField_);
        rangeField_->clear();
    }
    pageRangeError_.reset();
    // Only clearing drops the chosen output place; loading another file leaves it as it is.
    outputPath_.reset();
    rebuild();
}

QString PDFExtractPage::normalizePdfOutputPath(const QString& path)
{
    const QFileInfo info(path);
    const QString name =
        LiteOutputFileTarget::normalizeFileName(QStringLiteral("pdf"), QStringLiteral("extracted_pages"), info.fileName());
    return QDir(info.path()).filePath(name);
}

// Suggests a name made from the source's, in the source's folder. completeBaseName() cuts only the
// last extension, so "report.v2.pdf" leads to "report.v2_pages.pdf"; without a file the suggestion
// is "extracted_pages.pdf".
QCoro::Task<std::optional<QString>> PDFExtractPage::askOutputPath()
{
    const QString stem = QFileInfo(fileName_.value_or(QStringLiteral("extracted"))).completeBaseName();
    const std::optional<QString> folder =
        selectedFile_ ? std::optional(QFileInfo(*selectedFile_).path()) : std::nullopt;
    auto asking = picker_->pickSavePath(t("document_tools.save_extracted_pdf", "Save extracted PDF"),
                                        stem + QStringLiteral("_pages.pdf"), {QStringLiteral("pdf")}, folder, this);
    const std::optional<QString> chosen = co_await std::move(asking);
    // Uses no member after the wait, as normalizePdfOutputPath() is static, so this step does not
    // depend on the page still being there.
    co_return chosen ? std::optional(normalizePdfOutputPath(*chosen)) : std::nullopt;
}

QCoro::Task<void> PDFExtractPage::selectOutputPath()
{
    QPointer<PDFExtractPage> self(this);
    auto asking = askOutputPath();
    const std::optional<QString> chosen = co_await std::move(asking);
    // A cancelled dialog leaves the place chosen earlier, and a page closed in the meantime is not
    // touched.
    if (self && chosen) {
        outputPath_ = chosen;
        rebuild();
    }
}

void PDFExtractPage::clearOutputPath()
{
    outputPath_.reset();
    rebuild();
}

void PDFExtractPage::closeResult()
{
    result_.reset();
    rebuild();
}

// Sorted on each call because the set has no order; the extraction relies on this for the order of
// its pages.
QList<int> PDFExtractPage::selectedPages() const
{
    QList<int> pages(selectedPages_.begin(), selectedPages_.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

QString PDFExtractPage::rangeText() const
{
    return rangeField_->text();
}

// Leaves the range error out: prepareRun() refuses such a start and says why, which a start that
// is merely unavailable could not.
bool PDFExtractPage::canStart() const
{
    return selectedFile_.has_value() && !selectedPages_.isEmpty() && !run_->status().isBusy();
}

void PDFExtractPage::setRangeText(const QString& text)
{
    rangeField_->setText(text);  // its change reads the text
}

// Takes the valid pages even when the text also has an error, so the tiles follow while the user
// is still typing. The field is left as typed.
void PDFExtractPage::parsePageRange(const QString& text)
{
    ExtractRangeSelection typed = parseExtractRange(text, pageCount_);
    selectedPages_ = std::move(typed.pages);
    pageRangeError_ = std::move(typed.error);
    refreshSelection();
}

// Writes the set into the field as runs, for changes that did not come from typing.
void PDFExtractPage::updatePageRangeText()
{
    {
        // Without this the new text would come straight back through parsePageRange() and be read
        // again.
        const QSignalBlocker quiet(rangeField_);
        rangeField_->setText(extractRangeText(selectedPages_));
    }
    // The text now comes from the set itself, so an error from what was typed before no longer
    // applies.
    pageRangeError_.reset();
}

void PDFExtractPage::selectionChanged()
{
    updatePageRangeText();
    refreshSelection();
}

void PDFExtractPage::togglePage(int pageNumber)
{
    // remove() tells whether the page was in the set, so a failed removal means it has to be
    // added.
    if (!selectedPages_.remove(pageNumber)) {
        selectedPages_.insert(pageNumber);
    }
    selectionChanged();
}

// Replaces the selection instead of adding to it: odd followed by even leaves just the even pages.
void PDFExtractPage::quickSelect(QuickSelection which)
{
    if (pageCount_ < 1) {
        return;
    }
    QSet<int> pages;
    const auto addRange = [&pages](int from, int to, int step) {
        for (int n = from; n <= to; n += step) {
            pages.insert(n);
        }
    };
    switch (which) {
    case QuickSelection::odd: addRange(1, pageCount_, 2); break;
    case QuickSelection::even: addRange(2, pageCount_, 2); break;
    case QuickSelection::first5: addRange(1, std::min(5, pageCount_), 1); break;
    // The lower bound keeps short files in range: 12 pages give 8 to 12, while 3 pages give
    // max(-2, 0) + 1 = 1, so 1 to 3.
    case QuickSelection::last5: addRange(std::max(pageCount_ - 5, 0) + 1, pageCount_, 1); break;
    }
    selectedPages_ = std::move(pages);
    selectionChanged();
}

void PDFExtractPage::toggleSelectAll()
{
    // A full selection is emptied; a partial or empty one becomes full.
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

// Decides whether a start goes ahead and packs what it needs; an empty return means no run. The
// work takes copies of the path and the pages, so a file or selection changed during the
// extraction does not affect it.
std::optional<ToolRunJob<PdfResult>> PDFExtractPage::prepareRun()
{
    if (!selectedFile_ || selectedPages_.isEmpty()) {
        return std::nullopt;
    }
    if (pageRangeError_) {
        // The refusal is shown on the result card, with the range's own error as the message and
        // no output path.
        result_ = Result{false, t("document_tools.page_range_invalid", "Page range is invalid"), *pageRangeError_, {}};
        rebuild();
        return std::nullopt;
    }
    const QPointer<PDFExtractPage> self(this);
    return ToolRunJob<PdfResult>{
        .chooseOutput = [self]() -> QCoro::Task<std::optional<QString>> { return self->askOutputPath(); },
        .chosen = outputPath_,
        .onChosen =
            [this](const QString& path) {
                // A place chosen during the start is kept on the page, as if it had been picked in
                // the output row.
                outputPath_ = path;
                rebuild();
            },
        // The source's order, whatever was typed.
        .work = [input = *selectedFile_, pages = selectedPages()](ToolRunContext run) -> QCoro::Task<PdfResult> {
            // The engine reports no progress: the block stays at 0 % while it works.
            run.setProgress(0.0);
            const int wanted = int(pages.size());
            auto extracting = PdfService::instance().extractPages(input, run.chosen(), pages);
            PdfResult outcome = co_await std::move(extracting);
            // Fills in the number of pages asked for when the engine gives no count, so that
            // showEnd() has one to word.
            outcome.count = outcome.count.value_or(wanted);
            co_return outcome;
        }};
}

// Turns the run's final state into the card's outcome and one notification.
void PDFExtractPage::showEnd(const ToolRunState<PdfResult>& state)
{
    const ToolRunPhase phase = state.status.phase;
    // A run that ended in another phase leaves the card as it was and announces nothing.
    if (phase != ToolRunPhase::done && phase != ToolRunPhase::failed) {
        return;
    }
    Result result{false, t("document_tools.extract_failed", "Extraction failed"), {}, {}};
    // The result is read only when the phase is not failed, because a failed run carries its
    // reason in the status instead.
    const bool failed = phase == ToolRunPhase::failed || !state.result->success;
    if (failed) {
        // The public message on the card and in the notification: raw exception text stays in the log.
        result.message = phase == ToolRunPhase::failed ? std::optional(state.status.failure) : state.result->error;
    } else {
        const PdfResult& outcome = *state.result;
        // Falls back to the place chosen for the run when the engine names no output file.
        const QString written = outcome.outputPath.value_or(state.status.chosen);
        const QString count = QString::number(outcome.count.value_or(0));  // the work names the pages asked for
        // Set with or without warnings, since a file was written in both cases; the card's open
        // actions depend on it.
        result.outputPath = written;
        if (outcome.warnings.isEmpty()) {
            result.success = true;
            result.title = t("document_tools.extract_complete", "Extraction complete");
            result.message = t("document_tools.extract_complete_detail", "Extracted {count} pages to {path}",
                               {{QStringLiteral("count"), count}, {QStringLiteral("path"), baseName(written)}});
        } else {
            // success stays false here although a file exists, which is how the card tells a
            // partial extraction from a complete one.
            result.title = t("document_tools.extract_partially_complete", "Partial extraction complete");
            // At most three warnings are joined into the sentence, which keeps the card short.
            result.message = t("document_tools.extract_warning_detail",
                               "Extracted {count} pages to {file}. Note: {warning}",
                               {{QStringLiteral("count"), count},
                                {QStringLiteral("file"), baseName(written)},
                                {QStringLiteral("warning"), joinedClauses(outcome.warnings.mid(0, 3))}});
        }
    }
    result_ = result;
    rebuild();
    // Tested through failed and not result.success, which is also false for a partial extraction;
    // that case gets a warning instead of an error.
    if (failed) {
        feedback_.error(t("document_tools.extract_failed_with_error", "Extraction failed: {error}",
                          {{QStringLiteral("error"), result.message.value_or(QString())}}));
    } else if (!result.success) {
        feedback_.warning(t("document_tools.extract_partially_complete", "Partial extraction complete"));
    } else {
        feedback_.success(t("document_tools.extract_complete", "Extraction complete"));
    }
}

}  // namespace tolvane
