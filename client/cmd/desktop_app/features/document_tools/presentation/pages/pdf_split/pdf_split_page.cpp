#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "features/document_tools/presentation/pages/common/page_grid_section.h"
#include "features/document_tools/presentation/pages/common/pdf_file_card.h"
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/widgets/option_card.h"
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
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "features/document_tools/presentation/widgets/laid_out_button.h"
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
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace tolvane {

namespace dt = document_tools;

namespace {

// The pages-per-file field beside the 1 / 5 / 10 chips.
constexpr int kCustomFieldMinWidth = 64;
constexpr int kCustomFieldMaxWidth = 120;
constexpr int kModeOptionMinHeight = 60;

QWidget* infoBox(const QString& text)
{
    auto* label = themedFramedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), [](const ThemeData&) {
        return QStringLiteral("background: rgba(66,133,244,20); border-radius: 8px;");
    });
    label->setContentsMargins(12, 10, 12, 10);
    return label;
}

// Pages the engine could not write into any file are told as warnings.
bool hasWarnings(const OneFileReply& reply)
{
    return std::any_of(reply.facts.begin(), reply.facts.end(), [](const auto& fact) { return fact.first == QLatin1String("warning"); });
}

PdfSplitMode engineMode(SplitMode mode)
{
    switch (mode) {
    case SplitMode::byPageCount: return PdfSplitMode::byPageCount;
    case SplitMode::byRange: return PdfSplitMode::byRange;
    case SplitMode::eachPage: return PdfSplitMode::everyPage;
    }
    return PdfSplitMode::byPageCount;
}

// The names the engine gives a split's files in each mode: by part, by range as typed, by page.
QWidget* outputNamesHint(SplitMode mode)
{
    QString hint;
    switch (mode) {
    case SplitMode::byPageCount:
        hint = t("document_tools.split_output_hint_by_page_count",
                 "输出文件命名为 源文件名_part_份号.pdf，重名时自动追加序号，避免覆盖已有文件。");
        break;
    case SplitMode::byRange:
        hint = t("document_tools.split_output_hint_by_range",
                 "输出文件命名为 源文件名_起始页-结束页.pdf，重名时自动追加序号，避免覆盖已有文件。");
        break;
    case SplitMode::eachPage:
        hint = t("document_tools.split_output_hint_each_page",
                 "输出文件命名为 源文件名_page_页码.pdf，重名时自动追加序号，避免覆盖已有文件。");
        break;
    }
    QWidget* box = infoBox(hint);
    box->setObjectName(QStringLiteral("pdf_split_output_names"));
    return box;
}

// A folder as the tools name where they write: the whole path, since its last name alone
// ("split") does not tell one folder from another.
QString shownFolder(const QString& folder)
{
    return QDir::toNativeSeparators(folder);
}

// The engine splits `file` into the folder the run was given, telling its progress.
QCoro::Task<OneFileReply> split(QString file, PdfSplitMode mode, int pages, std::optional<QList<PageRange>> ranges,
                                ToolRunContext run)
{
    run.setProgress(0.0);
    auto splitting = PdfService::instance().split(
        file, mode,
        [run](int done, int total) {
            if (total > 0) {
                run.setProgress(double(done) / total);
            }
        },
        run.chosen(), pages, ranges);
    const PdfResult outcome = co_await std::move(splitting);
    const QStringList files = outcome.outputFiles.value_or(QStringList());
    OneFileReply reply{.success = outcome.success, .written = files.isEmpty() ? run.chosen() : files.first(), .error = outcome.error};
    // What the end's words name: the warnings only when there are some.
    reply.facts = {{QStringLiteral("count"), QString::number(files.size())}, {QStringLiteral("dir"), shownFolder(run.chosen())}};
    if (!outcome.warnings.isEmpty()) {
        reply.facts.append({QStringLiteral("warningCount"), QString::number(outcome.warnings.size())});
        reply.facts.append({QStringLiteral("warning"), joinedClauses(outcome.warnings.mid(0, 3))});
    }
    co_return reply;
}

}  // namespace

PDFSplitPage::PDFSplitPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent)
{
    declare(tool(std::move(onBack)));
}

OneFileTool PDFSplitPage::tool(std::function<void()> onBack)
{
    return {.key = QStringLiteral("pdf_split"),
            .extensions = {QStringLiteral("pdf")},
            .frame = [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                auto* right = new QWidget;
                rightHost_ = columnLayout(right, {0, 0, 0, 0});
                const dt::DocumentRunFoot bar = dt::documentRunFoot(run, {.key = QStringLiteral("pdf_split_start"),
                                                                          .variant = ButtonVariant::filled,
                                                                          .run = &run});
                start_ = bar.bar->startButton();
                ToolPageHolders holders = scrollingPdfPageHolders(page, t("document_tools.pdf_split", "PDF 拆分"),
                                                                  QStringLiteral("call_split"), onBack, &run,
                                                                  {.settings = right, .foot = bar.widget});
                leftHost_ = scrolledColumn(holders);
                leftHost_->setContentsMargins(0, 0, 0, 0);
                leftHost_->setSpacing(0);
                reselect_ = addAppBarAction(*holders.frame, t("document_tools.reselect", "重新选择"), QStringLiteral("refresh"),
                                            QStringLiteral("pdf_split_reselect"), [this] { clearFile(); });
                return holders;
            },
            .draw = [this](OneFileToolPage&) { rebuild(); },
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
                outputDir_ = folder;
                rebuild();
            },
            .call = [this](const QString&) { return call(); },
            .end = {.successFeedback = [](const OneFileReply& reply) {
                        return hasWarnings(reply) ? QString() : t("document_tools.split_complete", "拆分完成");
                    },
                    .ended = [this](const ToolRunState<OneFileReply>& state) { showEnd(state); }}};
}

void PDFSplitPage::take(const QString& path)
{
    const PdfFileCheck checked = checked_->value(path);
    checked_->clear();
    fileName_ = QFileInfo(path).fileName();
    fileSize_ = checked.size;
    pageCount_ = checked.pageCount;
    end_.reset();
    selectedPages_.clear();
    launchGuarded(loadPageThumbnails(path, this, thumbs_, [this] { rebuild(); }));
}

void PDFSplitPage::forget()
{
    thumbs_.drop();
    fileName_.reset();
    fileSize_.reset();
    pageCount_ = 0;
    end_.reset();
    selectedPages_.clear();
}

QCoro::Task<void> PDFSplitPage::selectOutputFolder()
{
    return pickFolderInto(picker(), this, [this](const QString& folder) {
        outputDir_ = folder;
        rebuild();
    });
}

std::optional<OneFileCall> PDFSplitPage::call()
{
    // What the split needs of the page is read now: edits during the run belong to the next one.
    const std::optional<QList<PageRange>> ranges =
        splitMode_ == SplitMode::byRange ? std::optional(PageRange::parse(rangeText_)) : std::nullopt;
    return [mode = engineMode(splitMode_), pages = pagesPerFile_, ranges](QString input, ToolRunContext run) {
        return split(std::move(input), mode, pages, ranges, run);
    };
}

std::optional<PDFSplitPage::Result> PDFSplitPage::result() const
{
    if (!end_) {
        return std::nullopt;
    }
    // Worded as it is shown, so that the card follows a switch of language.
    const ToolRunStatus& status = end_->status;
    Result result;
    if (status.phase == ToolRunPhase::failed) {
        result.title = t("document_tools.split_failed", "拆分失败");
        result.message = TranslatedTexts::retranslate(status.failure).value_or(status.failure);
        return result;
    }
    const OneFileReply& outcome = *end_->result;
    result.success = !hasWarnings(outcome);
    if (result.success) {
        result.title = t("document_tools.split_complete", "拆分完成");
        result.message = t("document_tools.split_complete_detail", "已生成 {count} 个文件到 {dir}", outcome.facts);
    } else {
        result.title = t("document_tools.split_partially_complete", "部分拆分完成");
        result.message = t("document_tools.split_warning_detail", "已生成 {count} 个文件，{warningCount} 项失败：{warning}", outcome.facts);
    }
    result.outputPath = outcome.written;
    result.outputDir = status.chosen;
    return result;
}

void PDFSplitPage::showEnd(const ToolRunState<OneFileReply>& state)
{
    const ToolRunStatus& status = state.status;
    if (status.phase != ToolRunPhase::done && status.phase != ToolRunPhase::failed) {
        return;
    }
    // The bar gave the focus back to the start button of a run started from it: it goes on to
    // the folder the files went to, when the card offers it.
    const bool startedFromButton = hasWindowFocus(start_);
    end_ = state;
    rebuild();
    if (startedFromButton && resultFolderButton_) {
        resultFolderButton_->setFocus(Qt::OtherFocusReason);
    }
    // A plain success is the declaration's; a failure is told with its reason, and a split that
    // left some pages out as a caution.
    if (status.phase == ToolRunPhase::failed) {
        feedback().error(t("document_tools.split_failed_with_error", "拆分失败：{error}", {{QStringLiteral("error"), status.failure}}));
    } else if (hasWarnings(*state.result)) {
        feedback().warning(t("document_tools.split_partially_complete", "部分拆分完成"));
    }
}

int PDFSplitPage::calculateOutputFileCount() const
{
    return tolvane::calculateOutputFileCount(pageCount_, splitMode_, pagesPerFile_, rangeText_);
}

QList<int> PDFSplitPage::selectedPages() const
{
    QList<int> pages;
    if (selectedPages_.isEmpty()) {
        for (int n = 1; n <= pageCount_; ++n) {
            pages.append(n);
        }
        return pages;
    }
    pages = QList<int>(selectedPages_.begin(), selectedPages_.end());
    std::sort(pages.begin(), pages.end());
    return pages;
}

void PDFSplitPage::togglePage(int pageNumber)
{
    if (!selectedPages_.remove(pageNumber)) {
        selectedPages_.insert(pageNumber);
    }
    rebuild();
}

void PDFSplitPage::setSplitMode(SplitMode mode)
{
    splitMode_ = mode;
    rebuild();
}

void PDFSplitPage::setPagesPerFile(int pages)
{
    if (pages > 0) {
        pagesPerFile_ = pages;
        rebuild();
    }
}

void PDFSplitPage::setRangeText(const QString& text)
{
    rangeText_ = text;
}

void PDFSplitPage::rebuild()
{
    for (QVBoxLayout* host : {leftHost_, rightHost_}) {
        clearLayout(host);
    }
    resultFolderButton_ = nullptr;
    leftHost_->addWidget(buildLeftPanel());
    rightHost_->addWidget(buildRightPanel());
    if (reselect_) {
        reselect_->setVisible(chosenFile().has_value());
    }
}

QWidget* PDFSplitPage::buildLeftPanel()
{
    auto* panel = new ToolWorkColumn(width() > 0 && width() < 600);
    if (!chosenFile()) {
        panel->addSection(fileInput({.look = ToolFileInput::Look::accentCard,
                                     .accent = [](const ThemeData& theme) { return statusVisualOf(theme).error; },
                                     .title = t("document_tools.select_pdf_to_split", "选择要拆分的 PDF 文件"),
                                     .subtitle = t("document_tools.click_or_drop_file", "点击选择或拖放文件到此处"),
                                     .glyph = QStringLiteral("call_split"),
                                     .takesFolders = false}),
                          1);
    } else {
        panel->addSection(buildFileInfoCard());
        panel->addSection(buildPagePreview(), 1);
    }
    if (const std::optional<Result> shown = result()) {
        FileResult card;
        card.success = shown->success;
        card.message = shown->title;
        card.detail = shown->message;
        if (shown->outputDir) {
            const QString dir = *shown->outputDir;
            card.onOpenFolder = [dir] { launchGuarded(FileUtilsService::instance().openDirectory(dir)); };
        }
        card.onClose = [this] {
            end_.reset();
            rebuild();
        };
        auto* view = dt::documentResultCard(card);
        view->setObjectName(QStringLiteral("pdf_split_result_card"));
        resultFolderButton_ = view->findChild<QAbstractButton*>(QStringLiteral("document_tools_result_folder"));
        panel->addResult(view);
    }
    return panel;
}

QWidget* PDFSplitPage::buildFileInfoCard()
{
    const auto chip = [](const QString& glyph, const QString& label) {
        return dt::fileCardChip(glyph, label, onSurfaceVariant()).holder;
    };
    return dt::pdfFileCard(
        QStringLiteral("pdf_split_file_card"), fileName_.value_or(QString()), width() > 0 && width() < 600 ? 4 : 2,
        {chip(QStringLiteral("description"),
              t("document_tools.page_count_value", "{count} 页", {{QStringLiteral("count"), QString::number(pageCount_)}})),
         chip(QStringLiteral("storage"), formatSplitFileSize(fileSize_.value_or(0)))},
        16);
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
             return new PageThumbnailTile(n, thumbs_.image(n), thumbs_.loading, marked, [this](int page) { togglePage(page); });
         },
         QStringLiteral("pdf_split_page_grid")});
}

QWidget* PDFSplitPage::buildModeOption(SplitMode mode, const QString& glyph, const QString& title,
                                       const QString& description)
{
    const bool chosen = splitMode_ == mode;
    // As tall as its texts need at the column's width: a description may wrap onto two lines.
    auto* option = new dt::LaidOutButton(kModeOptionMinHeight);
    option->setObjectName(QStringLiteral("pdf_split_mode_%1").arg(int(mode)));
    option->setCheckable(true);
    option->setChecked(chosen);
    option->setCursor(Qt::PointingHandCursor);
    // The texts are labels inside the button: the button itself is named for a screen reader.
    option->setAccessibleName(title);
    option->setAccessibleDescription(description);
    watchTheme(option, [option, chosen] {
        const ColorScheme& scheme = themeOf(option).colorScheme;
        const QColor& accent = scheme.primary;
        option->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border-radius: 10px; border: %1px solid %2; "
                                             "background: %3; }")
                                  .arg(chosen ? 2 : 1)
                                  .arg(chosen ? accent.name() : scheme.outlineVariant.name())
                                  .arg(chosen ? QStringLiteral("rgba(%1,%2,%3,20)").arg(accent.red()).arg(accent.green()).arg(accent.blue())
                                              : QStringLiteral("transparent")));
    });
    const ColorFn accent = [](const ThemeData& theme) { return theme.colorScheme.primary; };
    auto* row = rowLayout(option, {10, 8, 10, 8}, 10);
    auto* icon = glyphLabel(glyph, 22, accent);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto* text = columnLayout(2);
    text->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    text->addWidget(themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(text, 1);
    if (chosen) {
        row->addWidget(glyphLabel(QStringLiteral("check_circle"), 20, accent));
    }
    for (QWidget* child : option->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(option, &QPushButton::clicked, this, [this, mode] { setSplitMode(mode); });
    return option;
}

QWidget* PDFSplitPage::buildModeInput()
{
    if (splitMode_ == SplitMode::eachPage) {
        return nullptr;
    }
    if (splitMode_ == SplitMode::byRange) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("pdf_split_page_range"));
        field->setPlaceholderText(t("document_tools.page_range_example", "例如: 1-5, 8, 10-15"));
        field->setAccessibleName(t("document_tools.page_range", "页面范围"));
        field->setText(rangeText_);
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            rangeText_ = text;
            if (auto* estimate = findChild<QLabel*>(QStringLiteral("pdf_split_estimate"))) {
                estimate->setText(t("document_tools.estimated_output_files", "预计生成 {count} 个文件",
                                    {{QStringLiteral("count"), QString::number(calculateOutputFileCount())}}));
            }
        });
        return new dt::OptionCard(t("document_tools.page_range", "页面范围"), QStringLiteral("format_list_numbered"), field,
                                  t("document_tools.comma_separated_hint", "使用逗号分隔多个范围"));
    }
    auto* controls = new QWidget;
    auto* row = rowLayout(controls, {0, 0, 0, 0}, 8);
    for (const int number : {1, 5, 10}) {
        const bool chosen = number == pagesPerFile_;
        auto* button = new QPushButton(QString::number(number));
        button->setObjectName(QStringLiteral("pdf_split_pages_%1").arg(number));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(44, 44);
        // In the theme of the window it is shown in: built before it joins the page, it would
        // keep the default theme's colours (dark numbers in the dark theme).
        watchTheme(button, [button, chosen] {
            const auto& scheme = themeOf(button).colorScheme;
            button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 8px; border: 1px solid %1; background: %2; "
                                                 "color: %3; font-weight: 600; }")
                                      .arg((chosen ? scheme.primary : scheme.outlineVariant).name(),
                                           chosen ? scheme.primary.name() : QStringLiteral("transparent"),
                                           (chosen ? scheme.onPrimary : scheme.onSurface).name()));
        });
        connect(button, &QPushButton::clicked, this, [this, number] { setPagesPerFile(number); });
        row->addWidget(button);
    }
    auto* custom = new QLineEdit;
    custom->setObjectName(QStringLiteral("pdf_split_pages_per_file"));
    custom->setPlaceholderText(t("document_tools.custom", "自定义"));
    custom->setAccessibleName(t("document_tools.custom_pages_per_file", "自定义每个文件的页数"));
    // As wide as it can be up to 120, down to room for a few digits: the column is 300 wide when
    // the window is not maximised, and the chips beside it keep their size.
    custom->setFixedHeight(44);
    custom->setMinimumWidth(kCustomFieldMinWidth);
    custom->setMaximumWidth(kCustomFieldMaxWidth);
    custom->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(custom, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value > 0) {
            pagesPerFile_ = value;
            if (auto* estimate = findChild<QLabel*>(QStringLiteral("pdf_split_estimate"))) {
                estimate->setText(t("document_tools.estimated_output_files", "预计生成 {count} 个文件",
                                    {{QStringLiteral("count"), QString::number(calculateOutputFileCount())}}));
            }
        }
    });
    row->addWidget(custom);
    row->addStretch(1);
    return new dt::OptionCard(t("document_tools.pages_per_file", "每个文件的页数"), QStringLiteral("filter_1"), controls);
}

QWidget* PDFSplitPage::buildOutputSettings()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 16);
    column->addWidget(outputNamesHint(splitMode_));
    OutputLocationRow::Params folder;
    folder.key = QStringLiteral("pdf_split_pick_output_dir");
    folder.emptyText = t("document_tools.select_output_folder", "选择输出文件夹");
    folder.chosenCaption = t("document_tools.output_dir", "输出目录");
    if (outputDir_) {
        folder.chosenName = shownFolder(*outputDir_);
        folder.look.nameCut = Qt::ElideMiddle;
        folder.nameKey = QStringLiteral("pdf_split_output_dir_path");
        folder.chosenMark = dt::clearOutputButton(QStringLiteral("pdf_split_clear_output_dir"), [this] {
            outputDir_.reset();
            rebuild();
        });
    }
    folder.onPick = [this] { launchGuarded(selectOutputFolder()); };
    // The row keeps its plain look once a folder is chosen.
    folder.look.chosenGlyph = QStringLiteral("folder");
    folder.look.chosenBorder = false;
    column->addWidget(new OutputLocationRow(std::move(folder), this));
    return new dt::OptionCard(t("document_tools.output_settings", "输出设置"), QStringLiteral("folder"), body);
}

QWidget* PDFSplitPage::buildRightPanel()
{
    auto* panel = new dt::SettingsColumn(QStringLiteral("settings"), t("document_tools.split_options", "拆分选项"));
    auto* modes = new QWidget;
    auto* modeColumn = columnLayout(modes, {0, 0, 0, 0}, 8);
    modeColumn->addWidget(buildModeOption(SplitMode::byPageCount, QStringLiteral("filter_1"),
                                          t("document_tools.split_by_page_count", "按页数拆分"),
                                          t("document_tools.split_by_page_count_desc", "每个文件固定页数")));
    modeColumn->addWidget(buildModeOption(SplitMode::byRange, QStringLiteral("format_list_numbered"),
                                          t("document_tools.split_by_range", "按范围拆分"),
                                          t("document_tools.split_by_range_desc", "指定页面范围")));
    modeColumn->addWidget(buildModeOption(SplitMode::eachPage, QStringLiteral("grid_on"),
                                          t("document_tools.split_each_page", "每页一个文件"),
                                          t("document_tools.split_each_page_desc", "将每页保存为单独文件")));
    panel->addWidget(new dt::OptionCard(t("document_tools.split_mode", "拆分方式"), QStringLiteral("call_split"), modes));
    if (QWidget* input = buildModeInput()) {
        panel->addWidget(input);
    }
    panel->addWidget(buildOutputSettings());
    if (chosenFile()) {
        auto* estimate = static_cast<QLabel*>(infoBox(t("document_tools.estimated_output_files", "预计生成 {count} 个文件",
                                                        {{QStringLiteral("count"), QString::number(calculateOutputFileCount())}})));
        estimate->setObjectName(QStringLiteral("pdf_split_estimate"));
        panel->addWidget(estimate);
    }
    return panel;
}

}  // namespace tolvane
