/*
 * Keeps an ordered list of PDFs, shows it as cards with totals, and hands it to a background run
 * that merges it into one file. Picked and dropped paths go through a check, gather in `arrived_`,
 * and join `files_` in showFiles or takeArrivedFiles. Edits change `files_` first and then call
 * showFiles, which brings cards, totals and visibility back into line. Card buttons find their
 * entry by the card's position, so cards and `files_` have to keep the same order. A run works on
 * values copied when it is prepared.
 */
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"

#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "features/document_tools/presentation/widgets/option_card.h"
#include "features/document_tools/presentation/widgets/page_range_dialog.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_engine_support.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"
#include "features/promotion/presentation/region/search_promotion_region.h"
#include "features/promotion/presentation/settings/promotion_settings_button.h"

#include "core/async/guarded_launch.h"
#include "core/async/tasks_in_order.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/joined_text.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <numeric>

namespace tolvane {

namespace {

// Goes into the keys of the name field and of the start, clear, add and folder controls, so
// changing it renames them all together.
const QString kPdfMergeTool = QStringLiteral("merge_pdf");
// Files checked at once: each check reads its file whole on a worker.
constexpr int kChecksAtOnce = 8;

// The merge tool's accent, read where it is painted so it follows a switch of theme.
QColor errorColour(const ThemeData& theme)
{
    return statusVisualOf(theme).error;
}

}  // namespace

// The order of building matters: the run exists before the bar and the frame that follow it, and
// the name field before the settings that lay it out. The closing showFiles touches the cards, the
// labels, the frame's bar, the clear action and the run, so it can only come last. Without a
// `scope` the page has neither promotion region nor promotion settings button.
PDFMergePage::PDFMergePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, ProviderContainer* scope, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker))
{
    setObjectName(QStringLiteral("pdf_merge_page"));
    auto* left = new QWidget;
    auto* leftColumn = columnLayout(left, {0, 0, 0, 0}, 0);
    PromotionSettingsButton* promotionSettings = nullptr;
    if (scope) {
        // Made before the region, which is handed its button(), but added to the app bar only
        // further down, once the frame exists.
        promotionSettings = new PromotionSettingsButton(*scope);
        // Hidden while it has nothing to show, so the page looks the same without an offer.
        promotion_ = new SearchPromotionRegion(*scope, promotionSettings->button());
        promotion_->layout()->setContentsMargins(24, 16, 24, 0);
        promotion_->setKey(PromotionRequestKey{QStringLiteral("pdf"), scope->read(localeProvider).bcp47Name(),
                                               PromotionPage::pdf});
        leftColumn->addWidget(promotion_);
    }
    // A widget of its own around the settings, so that showTotals can hide the whole column while
    // no file is listed.
    settingsPanel_ = new QWidget;
    auto* rightColumn = columnLayout(settingsPanel_, {0, 0, 0, 0});
    outputName_ = new QLineEdit(QStringLiteral("merged"));
    outputName_->setObjectName(MCPDebugKeys::documentToolField(kPdfMergeTool, QStringLiteral("output_name")));
    outputName_->setPlaceholderText(t("document_tools.input_filename_hint", "Enter filename"));
    // Both callbacks capture the page, and the run is the page's child, so Qt deletes it with the
    // page. prepareRun supplies the job, or none when there is nothing to merge.
    run_ = new ToolRun<PdfWritten>(
        pdfIntoFolderSpec(feedback_,
                          {.run = {.start = t("document_tools.start_merge", "Start merge"),
                                   .busy = t("document_tools.merging", "Merging..."),
                                   .glyph = QStringLiteral("merge")},
                           .failed = {"document_tools.merge_failed", "Merge failed: {error}"},
                           .thrown = {"document_tools.error_occurred", "Error occurred: {error}"},
                           .written = {"document_tools.merge_success_with_file", "Merge successful, {count} page(s): {file}"}},
                          [this] { return prepareRun(); }, [this] { showOutputDirectory(); }),
        this);
    auto* bar = new ToolRunBar(
        {.key = MCPDebugKeys::documentToolAction(kPdfMergeTool, QStringLiteral("start")), .variant = ButtonVariant::danger, .run = run_});
    frame_ = new ToolPageFrame({.title = t("document_tools.pdf_merge", "PDF Merge"),
                                .subtitle = QString(),
                                .glyph = QStringLiteral("merge"),
                                .content = left,
                                .settingsPanel = settingsPanel_,
                                .bottomBar = bar,
                                .barUnderSettings = true,
                                .onBack = std::move(onBack)});
    frame_->followRun(*run_);
    clear_ = addAppBarAction(*frame_, t("document_tools.clear", "Clear"), QStringLiteral("clear_all"),
                             MCPDebugKeys::documentToolAction(kPdfMergeTool, QStringLiteral("clear")),
                             [this] { clearFiles(); });
    if (promotionSettings) {
        frame_->addAction(promotionSettings);
    }
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(frame_);
    // Both states stand built, the one that holds shown; built once the frame stands, so that
    // Tab reaches them after its bar and the settings after them.
    emptyState_ = buildEmptyState();
    fileList_ = buildFileList();
    // Both panels get the same stretch; as showTotals shows just one of them, that one takes the
    // full height left under the promotion.
    leftColumn->addWidget(emptyState_, 1);
    leftColumn->addWidget(fileList_, 1);
    rightColumn->addWidget(buildSettings());
    // With no files yet, this first pass shows the empty state, hides the list, settings, bar and
    // clear action, and leaves the run not ready.
    showFiles();
}

// An empty answer from the picker still goes on to addFiles, which then checks nothing and warns
// of nothing.
QCoro::Task<void> PDFMergePage::selectFiles()
{
    // The page can be deleted while the dialog is open. After the await, `self` is the one thing
    // to look at before touching a member.
    QPointer<PDFMergePage> self(this);
    auto picking = picker_->pickFiles({QStringLiteral("pdf")}, true, this);
    const QStringList paths = co_await std::move(picking);
    if (!self) {
        co_return;
    }
    auto adding = addFiles(paths);
    co_await std::move(adding);
}

// Not a coroutine itself: the paths are filtered at the call and the caller gets the task of
// addFiles. A path that no longer exists goes the way of a folder, since isFile() is false for
// both. Names are not filtered by extension here.
QCoro::Task<void> PDFMergePage::addFilesFromPaths(QStringList paths)
{
    // A dropped folder is passed over, not refused.
    paths.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
    return addFiles(std::move(paths));
}

// Takes the paths by value, so the coroutine owns them across its suspensions. A refused file does
// not stop the ones after it. Paths are not compared with the list, so one added twice stands
// there twice. Two adds running at once share `arrived_`: their files may interleave, while each
// add keeps its own order.
QCoro::Task<void> PDFMergePage::addFiles(QStringList paths)
{
    QPointer<PDFMergePage> self(this);
    QStringList refused;
    // Checked a few at a time, taken in the order given; each file checked waits for the list's
    // next showing, once a turn, so that a key pressed meanwhile is answered at once.
    TasksInOrder<QString, PdfFileCheck> checks(paths, kChecksAtOnce, [](QString path) { return checkPdfPages(std::move(path)); });
    for (const QString& path : std::as_const(paths)) {
        // Results come back in the order of `paths` and carry no path that is read here, so next()
        // has to be called exactly once per turn of this loop; a skipped call would pair a result
        // with the wrong file.
        auto checking = checks.next();
        const PdfFileCheck checked = co_await std::move(checking);
        if (!self) {
            co_return;
        }
        if (checked.refusal) {
            refused.append(*checked.refusal);
            continue;
        }
        // No page range to begin with, which the card shows as "All pages".
        arrived_.append(PDFFile{QFileInfo(path).fileName(), path, checked.size, checked.pageCount, std::nullopt});
        settleArrived_.ask();
    }
    // All of them listed before the add ends.
    settleArrived_.now();
    // One message for the files left out, once the others are in.
    if (!refused.isEmpty()) {
        feedback_.warning(joinedClauses(refused));
    }
}

void PDFMergePage::removeFile(int index)
{
    if (removeEntryAt(files_, index)) {
        showFiles();
    }
}

// Only the entries go: the output name and folder stay as set, and an add still under way goes on
// listing its files.
void PDFMergePage::clearFiles()
{
    // Emptied to no room: clear() keeps room for the thousands of files a long list held.
    files_ = {};
    showFiles();
}

// The order of `files_` is the merge order, because prepareRun builds its inputs from front to
// back. The move is therefore made there first, and the cards follow.
void PDFMergePage::onReorder(int from, int to)
{
    reorderFiles(files_, from, to);
    showFiles();
}

// Returns false and leaves the entry as it was when the index is out of range or the text is not a
// valid selection for that file. The index is tested first because the page count is read through
// it. Accepted text is stored trimmed, so " 1-3 " becomes "1-3", and text that trims to nothing
// clears the range.
bool PDFMergePage::applyPageRange(int index, const QString& text)
{
    if (index < 0 || index >= files_.size() || !PageRange::isValidSelection(text, files_[index].pageCount)) {
        return false;
    }
    PDFFile copy = files_[index];
    const QString trimmed = text.trimmed();
    copy.pageRange = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    files_[index] = copy;
    showFiles();
    return true;
}

void PDFMergePage::openPageRangeDialog(int index)
{
    if (index < 0 || index >= files_.size()) {
        return;
    }
    // This reference points into `files_` and may not outlive a change to the list, so the
    // callback below carries a copy of the path and looks the entry up again.
    const PDFFile& file = files_[index];
    QPointer<PDFMergePage> self(this);
    document_tools::askPageRange(
        window(), {.key = QStringLiteral("pdf_merge"), .fileName = file.name, .pageCount = file.pageCount,
                   .range = file.pageRange.value_or(QString())},
        [self, index, path = file.path](const QString& text) {
            // With the page gone there is no entry left to change, so the text is accepted without
            // being looked at.
            if (!self) {
                return true;
            }
            // The entry may have moved or gone while the dialog was open.
            int at = -1;
            // Takes the entry at the old index if it still has this path, otherwise the first one
            // that has it. Say the path stands in rows 0 and 2 and the dialog was opened for row
            // 2: `at` becomes 0, then 2. Had that entry moved up to row 1 meanwhile, neither match
            // is at the old index and `at` stays 0.
            for (int i = 0; i < self->files_.size(); ++i) {
                if (self->files_[i].path == path && (i == index || at < 0)) {
                    at = i;
                }
            }
            // An entry that is gone counts as having 0 pages. If the text still passes, it is
            // accepted and nothing changes.
            if (!PageRange::isValidSelection(text, at >= 0 ? self->files_[at].pageCount : 0)) {
                return false;
            }
            if (at >= 0) {
                // Its answer can be ignored: index and text have just passed the same tests.
                self->applyPageRange(at, text);
            }
            return true;
        });
}

// The folder is stored before the row is redrawn, since showOutputDirectory reads it from the
// member.
QCoro::Task<void> PDFMergePage::selectOutputDirectory()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDirectory_ = folder;
        showOutputDirectory();
    });
}

// Builds the job from `files_`, the typed name and the folder. An empty list gives no job, in step
// with showTotals, which marks the run ready only while files are listed.
std::optional<ToolRunJob<PdfWritten>> PDFMergePage::prepareRun()
{
    if (files_.isEmpty()) {
        return std::nullopt;
    }
    // What the merge needs of the page is read now: edits during the run belong to the next one.
    QList<PdfMergeInput> inputs;
    // A file without a range goes in with an empty list of ranges, one with a range as its parsed
    // text.
    for (const PDFFile& file : files_) {
        inputs.append({file.path, file.pageRange ? PageRange::parse(*file.pageRange) : QList<PageRange>()});
    }
    return pdfIntoFolderJob(
        picker_, this, outputDirectory_,
        [this](const QString& folder) {
            // The folder the job settles on becomes the page's own, so the row shows it and the
            // next run starts from it.
            outputDirectory_ = folder;
            showOutputDirectory();
        },
        [inputs, typed = outputName_->text(), expected = totalPages()](ToolRunContext run) -> QCoro::Task<PdfWritten> {
            const QString wished = QDir(run.chosen()).filePath(mergeOutputFileName(typed, run.chosen()));
            // Copied into a local before the await: a lambda's captures live in the lambda object,
            // not in the coroutine's frame, whereas `expectedPages` and `wished` stay valid in the
            // frame until the result is built.
            const int expectedPages = expected;
            auto merging = PdfService::instance().mergeInputs(inputs, {}, wished);
            const PdfResult result = co_await std::move(merging);
            co_return PdfWritten{result, expectedPages, wished};
        });
}

// Counts the pages selected, not those the files hold: a file with 3 selected and one with 5 give
// 8. prepareRun passes the same sum along as the expected page count.
int PDFMergePage::totalPages() const
{
    return std::accumulate(files_.begin(), files_.end(), 0,
                           [](int total, const PDFFile& file) { return total + file.selectedPageCount(); });
}

QString PDFMergePage::totalSizeFormatted() const
{
    // The start value sets the type of the sum, so it has to be qint64: two files of 1.5 GiB make
    // 3221225472 bytes, more than a 32-bit int holds. Files count whole, whatever their page
    // ranges.
    return formatMergeSize(std::accumulate(files_.begin(), files_.end(), qint64(0),
                                           [](qint64 total, const PDFFile& file) { return total + file.size; }));
}

// The full refresh after an edit. The exchange empties `arrived_` as it hands the files over, so a
// later takeArrivedFiles cannot list them a second time.
void PDFMergePage::showFiles()
{
    // Files checked and not listed yet join first, as they would have by the next turn.
    files_ += std::exchange(arrived_, {});
    cards_->show(files_);
    showTotals();
}

// The short way for new files: it only adds cards at the end and does not go over those already
// there. The same batch goes to `files_` and to the cards, which keeps row and index equal for the
// card buttons.
void PDFMergePage::takeArrivedFiles()
{
    const QList<PDFFile> arrived = std::exchange(arrived_, {});
    files_ += arrived;
    cards_->append(arrived);
    showTotals();
}

void PDFMergePage::showTotals()
{
    // One flag decides everything shown below, so empty state and list cannot both be visible.
    const bool listed = !files_.isEmpty();
    emptyState_->setVisible(!listed);
    fileList_->setVisible(listed);
    fileCount_->setText(t("document_tools.file_count", "{count} files", {{QStringLiteral("count"), QString::number(files_.size())}}));
    outputPages_->setText(
        t("document_tools.page_count_value", "{count} page(s)", {{QStringLiteral("count"), QString::number(totalPages())}}));
    totalSize_->setText(totalSizeFormatted());
    // The same sum as the line above; a page range does not lower it.
    estimatedSize_->setText(totalSizeFormatted());
    settingsPanel_->setVisible(listed);
    if (frame_->bottomBar()) {
        frame_->bottomBar()->setVisible(listed);
    }
    if (clear_) {
        clear_->setVisible(listed);
    }
    // Keeps the run from being ready with nothing listed, the case in which prepareRun has no job
    // to give.
    run_->setReady(listed);
}

void PDFMergePage::showOutputDirectory()
{
    // The whole path, as the other tools show where they write: a folder's last name alone
    // ("out") does not tell one folder from another. A long one keeps both its ends in sight.
    folderRow_->setPlace(outputDirectory_ ? QDir::toNativeSeparators(*outputDirectory_) : QString());
}

QWidget* PDFMergePage::buildEmptyState()
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {24, 24, 24, 24}, 16);
    auto* header = rowLayout(12);
    header->addWidget(glyphLabel(QStringLiteral("merge"), 28, errorColour));
    auto* text = new QVBoxLayout;
    text->addWidget(themedElidedLabel(t("document_tools.pdf_merge_tool", "PDF merge tool"), 2,
                                      styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    text->addWidget(themedLabel(t("document_tools.pdf_merge_desc",
                                  "Merge multiple PDF files into one, with customizable order and page ranges"),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(text, 1);
    column->addLayout(header);
    // Picked files go straight to addFiles, dropped ones through addFilesFromPaths, because a drop
    // can hold paths that are not files.
    column->addWidget(new ToolFileInput(
                          {.look = ToolFileInput::Look::accentCard,
                           .accent = errorColour,
                           .title = t("document_tools.add_pdfs_to_merge", "Add PDF Files to Merge"),
                           .subtitle = t("document_tools.add_pdfs_desc", "Add multiple files, drag to adjust order"),
                           .glyph = QStringLiteral("merge"),
                           .onPickFiles = [this] { launchGuarded(selectFiles()); },
                           .takesFolders = false,
                           .acceptedTypes = {QStringLiteral("pdf")},
                           .onFilesDropped = [this](const QStringList& paths) { launchGuarded(addFilesFromPaths(paths)); }}),
                      1);
    return panel;
}

// Builds the panel with its count label, list and card keeper. It has to run before the first
// showFiles, which uses all of them.
QWidget* PDFMergePage::buildFileList()
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {24, 24, 24, 24}, 12);
    auto* bar = new QHBoxLayout;
    bar->addWidget(glyphLabel(QStringLiteral("picture_as_pdf"), 18, onSurfaceVariant()));
    fileCount_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600));
    bar->addWidget(fileCount_);
    bar->addStretch(1);
    auto* add = appButton(ButtonVariant::outlined, t("document_tools.add_pdf_files", "Add PDF files"),
                          MCPDebugKeys::documentToolAction(kPdfMergeTool, QStringLiteral("add_files")));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
    bar->addWidget(add);
    column->addLayout(bar);
    auto* hint = themedLabel(t("document_tools.drag_to_reorder", "Drag file cards to adjust merge order"),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setContentsMargins(12, 8, 12, 8);
    column->addWidget(hint);
    // The page keeps its cards in the list; a card dropped elsewhere in the list is a move.
    auto* list = new ReorderableCardList(QStringLiteral("pdf_merge_file_list"), 0, {}, [this](int from, int to) { onReorder(from, to); });
    list->setAccessibleName(t("document_tools.merge_file_list", "Files to merge"));
    // The buttons act on the card's file where the list holds it when they are pressed.
    const PdfMergeFileCard::Actions actions{.pickRange = [this](const QWidget* card) { openPageRangeDialog(cards_->indexOf(card)); },
                                            .remove = [this](const QWidget* card) { removeFile(cards_->indexOf(card)); }};
    // Cards are matched to entries by path, so an entry with a new row or page range keeps its
    // card and is brought up to date through showFile. The callbacks look up the card's row when
    // pressed; a row stored at creation would be wrong after the first move or removal.
    cards_ = std::make_unique<CardListKeeper<PDFFile, PdfMergeFileCard>>(
        *list, CardListKeeper<PDFFile, PdfMergeFileCard>::Params{
                    .keyOf = [](const PDFFile& file) { return file.path; },
                    .make = [actions](const PDFFile& file) { return new PdfMergeFileCard(file, actions); },
                    .show = [](PdfMergeFileCard& card, const PDFFile& file, int row) { card.showFile(file, row); }});
    column->addWidget(list, 1);
    return panel;
}

// Lays out the name field made in the constructor and creates the folder row and the figures that
// showOutputDirectory and showTotals write to later.
QWidget* PDFMergePage::buildSettings()
{
    auto* panel = new document_tools::SettingsColumn(QStringLiteral("tune"), t("document_tools.merge_settings", "Merge settings"), 16);
    auto* nameBox = new QWidget;
    auto* nameColumn = columnLayout(nameBox, {0, 0, 0, 0});
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(outputName_, 1);
    nameRow->addWidget(themedLabel(QStringLiteral(".pdf"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    nameColumn->addLayout(nameRow);
    nameColumn->addWidget(themedLabel(t("document_tools.safe_output_hint", "Existing files are renamed automatically and will not be overwritten"),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    panel->addWidget(new document_tools::OptionCard(t("document_tools.output_filename", "Output filename"),
                                                    QStringLiteral("drive_file_rename_outline"), nameBox));

    OutputLocationRow::Params folder;
    folder.key = MCPDebugKeys::documentToolAction(kPdfMergeTool, QStringLiteral("pick_output_dir"));
    folder.emptyText = t("document_tools.select_output_folder", "Select Output Folder");
    folder.chosenCaption = t("document_tools.output_dir", "Output Directory");
    if (outputDirectory_) {
        folder.chosenName = QDir::toNativeSeparators(*outputDirectory_);
    }
    folder.look.nameCut = Qt::ElideMiddle;
    folder.nameKey = QStringLiteral("pdf_merge_output_dir_path");
    // Clearing leaves no folder set, so the next prepareRun passes none to the job.
    folder.chosenMark = document_tools::clearOutputButton(QStringLiteral("pdf_merge_clear_output_dir"), [this] {
        outputDirectory_.reset();
        showOutputDirectory();
    });
    folder.onPick = [this] { launchGuarded(selectOutputDirectory()); };
    folder.look.spacing = -1;
    folder.look.textSpacing = -1;
    // The parameters are moved into the row here, so anything set on `folder` after this would not
    // reach it.
    folderRow_ = new OutputLocationRow(std::move(folder), this);
    panel->addWidget(new document_tools::OptionCard(t("document_tools.output_dir", "Output Directory"), QStringLiteral("folder"), folderRow_));

    auto* stats = new QWidget;
    stats->setObjectName(QStringLiteral("pdf_merge_stats"));
    auto* statsColumn = columnLayout(stats, {12, 12, 12, 12});
    // Adds one line to the column and returns its value label, blank until showTotals fills it.
    // The rows stand in the order of the calls below.
    const auto statRow = [&](const QString& label) {
        auto* line = new QHBoxLayout;
        line->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        line->addStretch(1);
        QLabel* value = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
        line->addWidget(value);
        statsColumn->addLayout(line);
        return value;
    };
    outputPages_ = statRow(t("document_tools.output_pages", "Output pages"));
    totalSize_ = statRow(t("document_tools.total_size", "Total size"));
    estimatedSize_ = statRow(t("document_tools.estimated_size", "Estimated size"));
    panel->addWidget(stats);
    return panel;
}

}  // namespace tolvane
