/*
 * Declares the PDF split page to its one-file base class and supplies the callbacks that the base
 * drives it with. A checked file's size and page count reach take() through checked_, and call()
 * freezes the options into a function that runs split() on the engine. The run's last state comes
 * back to showEnd(), is kept in end_ and is worded by result() whenever the card is shown. build()
 * makes the widgets and sync() sets their changing contents in place, so state has to be changed
 * before sync() or refresh() is called.
 */
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "features/document_tools/presentation/pages/common/page_grid_section.h"
#include "features/document_tools/presentation/pages/common/pdf_file_card.h"
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/widgets/page_tile_grid.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/pdf/pdf_service.h"
#include "core/i18n/tr_literal.h"

#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_work_column.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace dt = document_tools;

namespace {

// Pages the engine could not write into any file are told as warnings.
bool hasWarnings(const OneFileReply& reply)
{
    // split() adds this fact when the engine reported warnings and leaves it out otherwise, so its
    // presence alone marks a partial split.
    return std::any_of(reply.facts.begin(), reply.facts.end(), [](const auto& fact) { return fact.first == QLatin1String("warning"); });
}

PdfSplitMode engineMode(SplitMode mode)
{
    switch (mode) {
    case SplitMode::byPageCount: return PdfSplitMode::byPageCount;
    case SplitMode::byRange: return PdfSplitMode::byRange;
    case SplitMode::eachPage: return PdfSplitMode::everyPage;
    }
    // Reached by a value outside the enum alone. With no default in the switch, a compiler can
    // warn about a mode added without a case.
    return PdfSplitMode::byPageCount;
}

// The engine splits `file` into the folder the run was given, telling its progress.
QCoro::Task<OneFileReply> split(QString file, PdfSplitMode mode, int pages, std::optional<QList<PageRange>> ranges,
                                ToolRunContext run)
{
    run.setProgress(0.0);
    auto splitting = PdfService::instance().split(
        file, mode,
        [run](int done, int total) {
            // A total of 0 would make the division below yield NaN or infinity; the progress then
            // stays where it was. With 3 of 12 done it becomes 0.25.
            if (total > 0) {
                run.setProgress(double(done) / total);
            }
        },
        run.chosen(), pages, ranges);
    const PdfResult outcome = co_await std::move(splitting);
    const QStringList files = outcome.outputFiles.value_or(QStringList());
    // When no file was written, the reply names the chosen folder in place of a first file.
    OneFileReply reply{.success = outcome.success, .written = files.isEmpty() ? run.chosen() : files.first(), .error = outcome.error};
    // What the end's words name: the warnings only when there are some.
    reply.facts = {{QStringLiteral("count"), QString::number(files.size())}, {QStringLiteral("dir"), PDFSplitPage::shownFolder(run.chosen())}};
    // Both facts are added together, because the words for a partial split use both. The count
    // covers all warnings while the text quotes the first three: with 7 warnings it says 7 and
    // names 3.
    if (!outcome.warnings.isEmpty()) {
        reply.facts.append({QStringLiteral("warningCount"), QString::number(outcome.warnings.size())});
        reply.facts.append({QStringLiteral("warning"), joinedClauses(outcome.warnings.mid(0, 3))});
    }
    co_return reply;
}

}  // namespace

QString PDFSplitPage::shownFolder(const QString& folder)
{
    // For display: on Windows "D:/out" becomes "D:\out". Paths handed to the engine or to
    // openDirectory() keep their own form.
    return QDir::toNativeSeparators(folder);
}

PDFSplitPage::PDFSplitPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent)
{
    // Done in the body, when the members are initialised: tool() copies checked_ and hands out
    // callbacks that hold `this`.
    declare(tool(std::move(onBack)));
}

OneFileTool PDFSplitPage::tool(std::function<void()> onBack)
{
    return {.key = QStringLiteral("pdf_split"),
            .extensions = {QStringLiteral("pdf")},
            .frame = [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                auto* right = new QWidget;
                // The settings column is handed to the frame empty; the first build() puts the
                // options into it.
                rightHost_ = columnLayout(right, {0, 0, 0, 0});
                const dt::DocumentRunFoot bar = dt::documentRunFoot(run, {.key = QStringLiteral("pdf_split_start"),
                                                                          .variant = ButtonVariant::filled,
                                                                          .run = &run});
                // Kept so that showEnd() can tell whether the run was started from this button.
                start_ = bar.bar->startButton();
                ToolPageHolders holders = scrollingPdfPageHolders(page, t("document_tools.pdf_split", "PDF 拆分"),
                                                                  QStringLiteral("call_split"), onBack, &run,
                                                                  {.settings = right, .foot = bar.widget});
                leftHost_ = scrolledColumn(holders);
                leftHost_->setContentsMargins(0, 0, 0, 0);
                leftHost_->setSpacing(0);
                // sync() shows this action while a file is chosen and hides it otherwise.
                reselect_ = addAppBarAction(*holders.frame, t("document_tools.reselect", "重新选择"), QStringLiteral("refresh"),
                                            QStringLiteral("pdf_split_reselect"), [this] { clearFile(); });
                return holders;
            },
            .body = {.build = [this](OneFileToolPage&) { build(); }, .update = [this](OneFileToolPage&) { sync(); }},
            .runTexts = {.start = t("document_tools.start_split", "开始拆分"),
                         .busy = t("document_tools.splitting", "正在拆分..."),
                         .glyph = QStringLiteral("call_split"),
                         .progress = t("document_tools.splitting", "正在拆分...")},
            .check = [checked = checked_](QString path) { return checkPdfPagesInto(std::move(path), checked); },
            .refusalSeverity = AppFeedbackSeverity::warning,
            .taken = [this](const QString& path) { take(path); },
            .cleared = [this] { forget(); },
            .chooseOutput = [this] { return askFolder(picker(), this); },
            .chosen = [this] { return outputDir_; },
            .onChosen = [this](const QString& folder) {
                // Set before the refresh, which shows the folder in the options; `chosen` above
                // answers with it from now on.
                outputDir_ = folder;
                refresh();
            },
            .call = [this](const QString&) { return call(); },
            .end = {.successFeedback = [](const OneFileReply& reply) {
                        // Empty when there are warnings: showEnd() then gives a caution, and the
                        // user is not told of a complete split as well.
                        return hasWarnings(reply) ? QString() : t("document_tools.split_complete", "拆分完成");
                    },
                    .ended = [this](const ToolRunState<OneFileReply>& state) { showEnd(state); }}};
}

void PDFSplitPage::take(const QString& path)
{
    // Read before the clear below, which empties the table that the check fills.
    const PdfFileCheck checked = checked_->value(path);
    checked_->clear();
    fileName_ = QFileInfo(path).fileName();
    fileSize_ = checked.size;
    pageCount_ = checked.pageCount;
    // The last result and the page marks belong to the previous file: a mark on page 40 means
    // nothing in a file of 10 pages.
    end_.reset();
    selectedPages_.clear();
    // Started last, so that a refresh it brings about finds the new file's name, size and page
    // count in place.
    launchGuarded(loadPageThumbnails(path, this, thumbs_, [this] { refresh(); }));
}

void PDFSplitPage::forget()
{
    // Undoes take() and drops the thumbnails. Mode, pages per file, range text and output folder
    // stay, so the next file starts with the same options.
    thumbs_.drop();
    fileName_.reset();
    fileSize_.reset();
    pageCount_ = 0;
    end_.reset();
    selectedPages_.clear();
}

QCoro::Task<void> PDFSplitPage::selectOutputFolder()
{
    // Not a coroutine itself: it hands on the helper's task, which the caller awaits or launches.
    return pickFolderInto(picker(), this, [this](const QString& folder) {
        outputDir_ = folder;
        refresh();
    });
}

std::optional<OneFileCall> PDFSplitPage::call()
{
    // What the split needs of the page is read now: edits during the run belong to the next one.
    const std::optional<QList<PageRange>> ranges =
        splitMode_ == SplitMode::byRange ? std::optional(PageRange::parse(rangeText_)) : std::nullopt;
    // Captures values and not `this`, so a run under way reads nothing from the page. The ranges
    // are set in range mode alone, while the pages per file go along in each mode.
    return [mode = engineMode(splitMode_), pages = pagesPerFile_, ranges](QString input, ToolRunContext run) {
        return split(std::move(input), mode, pages, ranges, run);
    };
}

std::optional<PDFSplitPage::Result> PDFSplitPage::result() const
{
    // No end is kept before the first run, after a change of file or once the card is closed;
    // sync() then hides the card.
    if (!end_) {
        return std::nullopt;
    }
    // Worded as it is shown, so that the card follows a switch of language.
    const ToolRunStatus& status = end_->status;
    Result result;
    if (status.phase == ToolRunPhase::failed) {
        result.title = t("document_tools.split_failed", "拆分失败");
        // The failure was worded when the run ended. It is put into the current language where
        // that is possible and shown as stored where it is not.
        result.message = TranslatedTexts::retranslate(status.failure).value_or(status.failure);
        return result;
    }
    // showEnd() keeps done and failed ends alone, and failed has returned above. What is left is a
    // finished run, whose result is relied on to be set.
    const OneFileReply& outcome = *end_->result;
    // Not the reply's own success flag: a split that wrote files but left warnings is shown as
    // partial.
    result.success = !hasWarnings(outcome);
    if (result.success) {
        result.title = t("document_tools.split_complete", "拆分完成");
        // The facts fill the placeholders by name, so the keys set in split() must match them:
        // with count 3 and dir "D:\out" the text names 3 files and that folder.
        result.message = t("document_tools.split_complete_detail", "已生成 {count} 个文件到 {dir}", outcome.facts);
    } else {
        result.title = t("document_tools.split_partially_complete", "部分拆分完成");
        result.message = t("document_tools.split_warning_detail", "已生成 {count} 个文件，{warningCount} 项失败：{warning}", outcome.facts);
    }
    result.outputPath = outcome.written;
    // The folder this run was given, not outputDir_, which may have been changed since.
    result.outputDir = status.chosen;
    return result;
}

void PDFSplitPage::showEnd(const ToolRunState<OneFileReply>& state)
{
    const ToolRunStatus& status = state.status;
    // A run that ended in any other phase leaves the previous result on the page.
    if (status.phase != ToolRunPhase::done && status.phase != ToolRunPhase::failed) {
        return;
    }
    // The bar gave the focus back to the start button of a run started from it: it goes on to
    // the folder the files went to, when the card offers it.
    const bool startedFromButton = hasWindowFocus(start_);
    // Stored before sync(), which words the card from it. The focus was read earlier still, before
    // the page changes.
    end_ = state;
    sync();
    // left_.result is null while no file panel is built, and a failed result offers no folder to
    // open; the focus then stays where it is.
    QAbstractButton* folder = left_.result ? left_.result->actionButton(QStringLiteral("document_tools_result_folder")) : nullptr;
    if (startedFromButton && folder) {
        folder->setFocus(Qt::OtherFocusReason);
    }
    // A plain success is the declaration's; a failure is told with its reason, and a split that
    // left some pages out as a caution.
    if (status.phase == ToolRunPhase::failed) {
        // A failure is tested first because it may come without a result, which the next branch
        // reads.
        feedback().error(t("document_tools.split_failed_with_error", "拆分失败：{error}", {{QStringLiteral("error"), status.failure}}));
    } else if (hasWarnings(*state.result)) {
        feedback().warning(t("document_tools.split_partially_complete", "部分拆分完成"));
    }
}

int PDFSplitPage::calculateOutputFileCount() const
{
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments and hides the free function.
    return tolvane::calculateOutputFileCount(pageCount_, splitMode_, pagesPerFile_, rangeText_);
}

QList<int> PDFSplitPage::selectedPages() const
{
    QList<int> pages;
    // An empty set stands for every page, just as the tiles draw it, so a file of 3 pages gives 1,
    // 2, 3. Page numbers start at 1.
    if (selectedPages_.isEmpty()) {
        for (int n = 1; n <= pageCount_; ++n) {
            pages.append(n);
        }
        return pages;
    }
    pages = QList<int>(selectedPages_.begin(), selectedPages_.end());
    // The set has no order of its own: pages marked 7 and then 2 come out as 2, 7.
    std::sort(pages.begin(), pages.end());
    return pages;
}

void PDFSplitPage::togglePage(int pageNumber)
{
    // remove() tells whether the page was marked, so one call both tests and unmarks. From the
    // unmarked state, where all tiles look marked, a click on page 3 leaves 3 alone marked; a
    // second click empties the set and all look marked again.
    if (!selectedPages_.remove(pageNumber)) {
        selectedPages_.insert(pageNumber);
    }
    refresh();
}

void PDFSplitPage::setSplitMode(SplitMode mode)
{
    splitMode_ = mode;
    refresh();
}

void PDFSplitPage::setPagesPerFile(int pages)
{
    // Zero or less is ignored and the former number stays, the same rule as the custom field's.
    if (pages > 0) {
        pagesPerFile_ = pages;
        refresh();
    }
}

void PDFSplitPage::setRangeText(const QString& text)
{
    rangeText_ = text;
}

void PDFSplitPage::build()
{
    // The options stand from the first build on; the preview panel is the state's.
    if (!options_.modes) {
        // Built once, so that the typed range and the custom page count survive a change of file
        // while the left panel is made anew.
        rightHost_->addWidget(buildRightPanel());
    }
    clearLayout(leftHost_);
    // Drops the pointers into the panel just cleared, the list of tiles included. It has to come
    // before buildLeftPanel(), which fills them again; sync() takes a null as not built.
    left_ = {};
    leftHost_->addWidget(buildLeftPanel());
}

void PDFSplitPage::sync()
{
    showOptions();
    // The three labels are made together in buildFileInfoCard(), so testing one covers them all.
    if (left_.fileName) {
        left_.fileName->setText(fileName_.value_or(QString()));
        left_.pages->setText(t("document_tools.page_count_value", "{count} 页", {{QStringLiteral("count"), QString::number(pageCount_)}}));
        left_.size->setText(formatSplitFileSize(fileSize_.value_or(0)));
    }
    if (left_.grid) {
        dt::showPageGrid(left_.grid, thumbs_, chosenFile().has_value());
        // No mark at all draws every page marked.
        for (PageThumbnailTile* tile : left_.tiles) {
            tile->setMarked(selectedPages_.isEmpty() || selectedPages_.contains(tile->pageNumber()));
        }
    }
    if (left_.result) {
        // Worded again at each sync, and also after the card was closed, when it comes back empty
        // and hides the card.
        const std::optional<Result> shown = result();
        left_.result->setVisible(shown.has_value());
        if (shown) {
            dt::showDocumentResult(left_.result, resultOf(*shown));
        }
    }
    if (reselect_) {
        reselect_->setVisible(chosenFile().has_value());
    }
}

FileResult PDFSplitPage::resultOf(const Result& shown)
{
    FileResult card;
    card.success = shown.success;
    card.message = shown.title;
    card.detail = shown.message;
    // result() sets a folder for finished runs and none for failed ones, so a failure gets no
    // action to open it.
    if (shown.outputDir) {
        // Copied into the action, which therefore keeps opening this result's folder after end_ is
        // reset or replaced.
        const QString dir = *shown.outputDir;
        card.onOpenFolder = [dir] { launchGuarded(FileUtilsService::instance().openDirectory(dir)); };
    }
    card.onClose = [this] {
        // Forgets the end and lets sync() hide the card. The panel is not rebuilt here, so the
        // card outlives the click on its own close action.
        end_.reset();
        sync();
    };
    return card;
}

QWidget* PDFSplitPage::buildLeftPanel()
{
    // Narrow from 1 to 599 px, wide from 600 on; a width of 0 counts as wide.
    auto* panel = new ToolWorkColumn(width() > 0 && width() < 600);
    // With no file the panel is the file input alone. The members of left_ stay null, and sync()
    // passes over the card, the grid and the result.
    if (!chosenFile()) {
        panel->addSection(fileInput({.look = ToolFileInput::Look::accentCard,
                                     .accent = [](const ThemeData& theme) { return statusVisualOf(theme).error; },
                                     .title = t("document_tools.select_pdf_to_split", "选择要拆分的 PDF 文件"),
                                     .subtitle = t("document_tools.click_or_drop_file", "点击选择或拖放文件到此处"),
                                     .glyph = QStringLiteral("call_split"),
                                     .takesFolders = false}),
                          1);
        return panel;
    }
    panel->addSection(buildFileInfoCard());
    left_.grid = buildPagePreview();
    panel->addSection(left_.grid, 1);
    // What the last split ended with, shown once there is one.
    left_.result = dt::documentResultCard(resultOf({}));
    left_.result->setObjectName(QStringLiteral("pdf_split_result_card"));
    panel->addResult(left_.result);
    return panel;
}

QWidget* PDFSplitPage::buildFileInfoCard()
{
    // Returns the chip's holder for the card's layout and passes its label out through the
    // reference. The text starts empty because sync() writes the page count and size.
    const auto chip = [](const QString& glyph, QLabel*& shown) {
        const dt::FileCardChip made = dt::fileCardChip(glyph, QString(), onSurfaceVariant());
        shown = made.label;
        return made.holder;
    };
    return dt::pdfFileCard(QStringLiteral("pdf_split_file_card"), fileName_.value_or(QString()), width() > 0 && width() < 600 ? 4 : 2,
                           {chip(QStringLiteral("description"), left_.pages), chip(QStringLiteral("storage"), left_.size)}, 16,
                           left_.fileName);
}

QWidget* PDFSplitPage::buildPagePreview()
{
    return dt::pageGridSection(
        {[](QHBoxLayout& heading) {
             heading.addWidget(themedLabel(t("document_tools.page_preview", "页面预览"),
                                           styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
             heading.addWidget(themedLabel(t("document_tools.select_pages_to_split", "选择要拆分的页面"),
                                           styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
             heading.addStretch(1);
         },
         thumbs_, chosenFile().has_value(), pageCount_,
         [this](int n) -> QWidget* {
             // No mark at all draws every page marked.
             const bool marked = selectedPages_.isEmpty() || selectedPages_.contains(n);
             // The tile reports its page number back and togglePage() changes the set; the mark on
             // screen follows through the refresh.
             auto* tile = new PageThumbnailTile(n, thumbs_.image(n), thumbs_.loading, marked, [this](int page) { togglePage(page); });
             // Collected so that sync() can update the marks in place without building the grid
             // again.
             left_.tiles.append(tile);
             return tile;
         },
         QStringLiteral("pdf_split_page_grid")});
}

}  // namespace tolvane
