/*
 * Turns the pages of a chosen PDF into PNG or JPG images through the document service and lists
 * the files written. tool() describes the page to its base class as a set of callbacks: the frame
 * makes the run bar, build() lays out the content once, and call() packs the current settings into
 * a request. Setters change a member and call refresh(), and bound widgets read that member back.
 * The reply carries its file list in `detail`, from where it reaches outputFiles_ once a run is
 * done. One width watcher switches the layout between stacked and side by side.
 */
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"

#include "features/document_tools/presentation/pages/common/agent_one_file_reply.h"
#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_pages.h"
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"
#include "core/i18n/tr_literal.h"

#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>
#include <cmath>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

const QString kTool = QStringLiteral("pdf_to_images");
// Measured against the content width, that is, after the padding on both sides has been taken off.
constexpr int kSideBySideFrom = 900;
constexpr int kCompactBelow = 600;

int pagePadding(int width)
{
    return width >= kCompactBelow ? 24 : 16;
}

// The page's forms, from three readings of its width: the padding, whether the settings and the
// results stand side by side, and whether the header and the folder row stack their parts.
constexpr int kPaddedForm = 1;
// Each form is a bit of its own, so formOf() can add them up and the followers can test one with &
// regardless of the others.
constexpr int kNarrowForm = 2;
constexpr int kSideBySideForm = 4;

// The padding depends on the full width, the other two on what is left inside it. 620 gives 620 -
// 48 = 572, so padded and narrow (3); 648 leaves exactly 600, so only padded (1); 948 leaves 900,
// so padded and side by side (5). A width of 0 counts as not narrow and gives 0.
int formOf(int width)
{
    const int content = width - 2 * pagePadding(width);
    return (width >= kCompactBelow ? kPaddedForm : 0) + (width > 0 && content < kCompactBelow ? kNarrowForm : 0)
        + (content >= kSideBySideFrom ? kSideBySideForm : 0);
}

// The files a conversion's reply names, in its order.
QStringList writtenFiles(const OneFileReply& reply)
{
    // The pointer form of any_cast returns null instead of throwing when `detail` is empty or
    // holds another type, so such a reply counts as having no files.
    const auto* files = std::any_cast<QStringList>(&reply.detail);
    return files ? *files : QStringList();
}

QLabel* pdfToImagesHeading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

}  // namespace

PdfToImagesPage::PdfToImagesPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 std::function<void()> onBack, DocumentAdvancedGrpcService* service, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service ? *service : DocumentAdvancedGrpcService::instance())
{
    // The field and the width watcher are made before declare() gets the callbacks, because
    // build() and the functions it calls use both.
    pagesField_ = new QLineEdit;
    pagesField_->setObjectName(MCPDebugKeys::documentToolField(kTool, QStringLiteral("pages")));
    pagesField_->setPlaceholderText(t("document_tools.pdf_to_images_page_hint", "留空表示全部，例如 1-3,5"));
    form_ = new WidthForm(this, [](const QWidget& page) { return formOf(page.width()); });
    declare(tool(std::move(onBack)));
    // Set up after declare(), since the callback needs holders(), which the tool's frame supplies.
    // The values 24 and 16 must match pagePadding(), or formOf() would reckon with a content width
    // the page does not have.
    form_->follow(this, [this](int taken) {
        const int padding = taken & kPaddedForm ? 24 : 16;
        scrolledColumn(holders())->setContentsMargins(padding, padding, padding, padding);
    });
}

OneFileTool PdfToImagesPage::tool(std::function<void()> onBack)
{
    return {.key = kTool,
            .extensions = {QStringLiteral("pdf")},
            .frame = [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                ToolPageHolders holders = scrollingPdfPageHolders(page, t("document_tools.pdf_to_images", "PDF 转图片"),
                                                                  QStringLiteral("image"), onBack, &run);
                scrolledColumn(holders)->setSpacing(24);
                // The bar needs the run, which is handed in here, so it is made with the frame and
                // only placed in the column later by build().
                bar_ = new ToolRunBar({.key = MCPDebugKeys::documentToolAction(kTool, QStringLiteral("convert")),
                                       .run = &run,
                                       .margins = QMargins()});
                return holders;
            },
            // One body for both states: made once, set in place.
            .body = {.build = [this](OneFileToolPage&) { build(); }, .update = [this](OneFileToolPage&) { showResults(); }},
            .runTexts = {.start = t("document_tools.convert", "开始转换"),
                         .busy = t("document_tools.converting", "转换中..."),
                         .glyph = QStringLiteral("image"),
                         .busyGlyph = QStringLiteral("hourglass_top")},
            .check = pdfInputCheck({QStringLiteral("pdf")}),
            .refusalSeverity = AppFeedbackSeverity::warning,
            .taken = [this](const QString& path) {
                // The listed images belong to the previous input, so taking a new file drops them.
                outputFiles_.clear();
                // The first PDF's folder stays the output's until another is picked.
                if (!outputDir()) {
                    // For /docs/a/in.pdf this sets /docs/a.
                    setOutputDir(QFileInfo(path).path());
                }
            },
            .noFile = [this] { feedback().warning(t("document_tools.select_pdf_first", "请先选择 PDF 文件")); },
            .call = [this](const QString&) { return call(); },
            .unknownError = t("document_tools.pdf_to_images_failed", "PDF 转图片失败"),
            .end = {.successFeedback = [](const OneFileReply& reply) {
                        return t("document_tools.pdf_to_images_success", "PDF 转图片完成，共 {count} 张",
                                 {{QStringLiteral("count"), QString::number(writtenFiles(reply).size())}});
                    },
                    .failureAsFeedback = true,
                    // The files a conversion wrote are listed once it is done.
                    .ended = [this](const ToolRunState<OneFileReply>& state) {
                        // Other phases leave the list alone. call() has already emptied it before
                        // the run, so a failed run does not bring back earlier images.
                        if (state.status.phase == ToolRunPhase::done) {
                            outputFiles_ = writtenFiles(*state.result);
                            refresh();
                        }
                    }}};
}

// The format is not checked here; the chips pass "png" or "jpg", and the string goes into the
// request as it is.
void PdfToImagesPage::setFormat(const QString& format)
{
    format_ = format;
    refresh();
}

void PdfToImagesPage::setDpiFromSlider(double value)
{
    // Clamps first, then counts whole steps from the minimum, so the result lies on the slider's
    // grid. If the minimum were 100 and the step 50, 180 would be 1.6 steps, rounded to 2, giving
    // 200. Rounding stays within the maximum as long as the range is a whole number of steps.
    const double steps = std::round((std::clamp(value, double(kMinDpi), double(kMaxDpi)) - kMinDpi) / kDpiStep);
    dpi_ = kMinDpi + int(steps) * kDpiStep;
    refresh();
}

// Only fills the field; the text is parsed when a run is about to start, in call().
void PdfToImagesPage::setPagesText(const QString& text)
{
    pagesField_->setText(text);
}

std::optional<OneFileCall> PdfToImagesPage::call()
{
    // Parsed before anything else changes: text that cannot be read gives a warning and no call,
    // and the images of the last run stay listed.
    const std::optional<QList<doc::PageRange>> ranges = parsePdfToImagesPages(pagesField_->text());
    if (!ranges) {
        feedback().warning(t("document_tools.page_range_invalid", "页码范围格式不正确"));
        return std::nullopt;
    }
    if (!outputFiles_.isEmpty()) {
        // The last run's images leave the page as the next run starts.
        outputFiles_.clear();
        showResults();
    }
    // The settings are copied into the call, so changes made on the page during a run do not
    // affect it. The service is held by pointer only and must outlive the run.
    return [service = &service_, folder = outputFolder(), format = format_, dpi = dpi_, pages = *ranges](QString input,
                                                                                                       ToolRunContext) {
        return agentOneFileReply<doc::PDFToImagesResponse>(
            [service, input, folder, format, dpi, pages] { return service->pdfToImages(input, folder, format, dpi, pages); },
            t("document_tools.pdf_to_images_failed", "PDF 转图片失败"),
            [](const QString& reason) {
                return t("document_tools.pdf_to_images_failed_with_error", "PDF 转图片失败: {error}", {{QStringLiteral("error"), reason}});
            },
            [](const doc::PDFToImagesResponse& reply, OneFileReply& into) {
                QStringList written;
                for (const std::string& file : reply.output_files()) {
                    written.append(QString::fromStdString(file));
                }
                // value(0) yields an empty string when no file was written, where at(0) would be
                // out of range.
                into.written = written.value(0);
                // Must be stored as exactly a QStringList, because writtenFiles() asks for that
                // type and would otherwise report no files.
                into.detail = written;
            });
    };
}

void PdfToImagesPage::build()
{
    // The column is meant to be filled once. A second pass would add another header, settings and
    // results below the first and place the same bar_ again.
    if (built_) {
        return;
    }
    built_ = true;
    QVBoxLayout* host = scrolledColumn(holders());
    host->addWidget(buildHeader());
    auto* pair = boxLayout(QBoxLayout::LeftToRight, 24);
    QWidget* settings = buildSettings();
    QWidget* results = buildResults();
    pair->addWidget(settings);
    pair->addWidget(results);
    // Side by side, equal stretches give both parts the same width, and AlignTop keeps the shorter
    // one at the top. Stacked, the stretch would act on the height, so it goes back to 0, and the
    // cleared alignment lets each part fill its cell. Both setters look the part up in the layout,
    // so the parts are added first.
    form_->follow(settings, [pair, settings, results](int taken) {
        const bool side = taken & kSideBySideForm;
        pair->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        for (QWidget* part : {settings, results}) {
            pair->setStretchFactor(part, side ? 1 : 0);
            pair->setAlignment(part, side ? Qt::AlignTop : Qt::Alignment());
        }
    });
    host->addLayout(pair);
    host->addWidget(bar_);
    // Takes up the spare height, so the content stays at the top of a tall page.
    host->addStretch(1);
}

QWidget* PdfToImagesPage::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("pdf_to_images_header"));
    auto* layout = boxLayout(QBoxLayout::LeftToRight, header, {0, 0, 0, 0}, 16);
    auto* circle = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; }, 26);
    // 52 is twice the corner radius of 26, which makes the box a circle; the two have to change
    // together.
    circle->setFixedSize(52, 52);
    auto* circleBox = rowLayout(circle, {0, 0, 0, 0});
    circleBox->addWidget(glyphLabel(QStringLiteral("image"), 26,
                                    [](const ThemeData& theme) { return theme.colorScheme.onPrimaryContainer; }),
                         0, Qt::AlignCenter);
    layout->addWidget(circle);
    auto* texts = columnLayout(4);
    texts->addWidget(themedElidedLabel(t("document_tools.pdf_to_images_header", "按页渲染 PDF"), 2,
                                       styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
    texts->addWidget(themedElidedLabel(t("document_tools.pdf_to_images_desc", "输出 PNG 或 JPG 图片，适合归档、预览和后续图片处理。"), 3,
                                       styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    layout->addLayout(texts, 1);
    // A fixed-size widget without an alignment is centred in its cell. AlignTop keeps the circle
    // level with the start of the texts in a row, and AlignLeft keeps it at the left edge when it
    // stands above them.
    form_->follow(header, [layout, circle](int taken) {
        const bool narrow = taken & kNarrowForm;
        layout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        layout->setAlignment(circle, narrow ? Qt::AlignLeft : Qt::AlignTop);
    });
    return header;
}

QWidget* PdfToImagesPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 12);
    column->addWidget(pdfToImagesHeading(t("document_tools.input_file", "输入文件")));
    auto* pick = appButton(ButtonVariant::outlined, t("document_tools.select_pdf_file", "选择 PDF"),
                           MCPDebugKeys::documentToolAction(kTool, QStringLiteral("pick_file")));
    setButtonGlyph(pick, QStringLiteral("upload_file"));
    connect(pick, &QPushButton::clicked, this, [this] { launchGuarded(pickFile()); });
    column->addWidget(pick, 0, Qt::AlignLeft);
    ElidedLabel* inputPath = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                               QStringLiteral("pdf_to_images_input_path"));
    bindText(inputPath, updates(), [this] { return chosenFile().value_or(QString()); });
    column->addWidget(inputPath);
    // The label is hidden until a file is chosen, so no blank line shows under the button.
    bindShown(inputPath, updates(), [this] { return chosenFile().has_value(); });
    column->addWidget(buildOutputDirectory());

    column->addWidget(pdfToImagesHeading(t("document_tools.output_format", "输出格式")));
    auto* formats = new QWidget;
    formats->setObjectName(MCPDebugKeys::documentToolField(kTool, QStringLiteral("format")));
    auto* formatRow = rowLayout(formats, {0, 0, 0, 0}, 0);
    // The first of each pair is the value stored in format_ and sent with the request, the second
    // the text on the chip.
    for (const auto& [value, label] : {std::pair{"png", "PNG"}, std::pair{"jpg", "JPG"}}) {
        const QString chosen = QString::fromUtf8(value);
        auto* segment = appButton(ButtonVariant::filterChip, QString::fromUtf8(label),
                                  QStringLiteral("pdf_to_images_format_%1").arg(chosen));
        segment->setCheckable(true);
        // The check mark follows format_ rather than the click, and the two chips compare it with
        // different values, so they cannot both match.
        bindChecked(segment, updates(), [this, chosen] { return format_ == chosen; });
        connect(segment, &QPushButton::clicked, this, [this, chosen] { setFormat(chosen); });
        formatRow->addWidget(segment, 1);
    }
    column->addWidget(formats);

    const QString dpiHeading = t("document_tools.image_dpi", "分辨率");
    column->addWidget(pdfToImagesHeading(dpiHeading));
    auto* dpiRow = new QHBoxLayout;
    auto* slider = new KitSlider;
    slider->setObjectName(MCPDebugKeys::documentToolField(kTool, QStringLiteral("dpi")));
    // Read as the row reads: by the pdfToImagesHeading above and the value beside it.
    speakSlider(slider, dpiHeading, {.text = [slider] { return QStringLiteral("%1 DPI").arg(slider->value()); }});
    slider->setOrientation(Qt::Horizontal);
    // The range comes before the value: a QSlider starts with 0 to 99 and would cut a larger dpi_
    // to 99. Setting the value before the connections below keeps it from calling
    // setDpiFromSlider() while the page is being built.
    slider->setRange(kMinDpi, kMaxDpi);
    slider->setSingleStep(kDpiStep);
    slider->setPageStep(kDpiStep);
    slider->setValue(dpi_);
    // A drag takes effect on release. Until then dpi_ and the label beside the slider keep the old
    // value.
    connect(slider, &QSlider::sliderReleased, this, [this, slider] { setDpiFromSlider(slider->value()); });
    connect(slider, &QSlider::valueChanged, this, [this, slider](int value) {
        // Lets through changes made without holding the handle, such as by keyboard or wheel,
        // which never emit sliderReleased. Changes during a drag are skipped here and taken up by
        // the handler above.
        if (!slider->isSliderDown()) {
            setDpiFromSlider(value);
        }
    });
    bindValue(slider, updates(), [this] { return dpi_; },
              [](QSlider* shown, int dpi) {
                  // Moves the handle to the rounded value. Without the blocker, setValue() would
                  // emit valueChanged, which would call setDpiFromSlider() and refresh the page
                  // again from within a refresh.
                  const QSignalBlocker quiet(shown);
                  shown->setValue(dpi);
              },
              &QSlider::value);
    dpiRow->addWidget(slider, 1);
    QLabel* dpiLabel = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("pdf_to_images_dpi_label"));
    bindText(dpiLabel, updates(), [this] { return QStringLiteral("%1 DPI").arg(dpi_); });
    dpiRow->addWidget(dpiLabel);
    column->addLayout(dpiRow);

    const QString pagesHeading = t("document_tools.page_range", "页码范围");
    column->addWidget(pdfToImagesHeading(pagesHeading));
    pagesField_->setAccessibleName(pagesHeading);
    auto* pagesRow = rowLayout(8);
    pagesRow->addWidget(glyphLabel(QStringLiteral("format_list_numbered"), 20, onSurfaceVariant()));
    // The field has existed since the constructor, so setPagesText() does not depend on this row;
    // adding it here gives it its place and its parent.
    pagesRow->addWidget(pagesField_, 1);
    column->addLayout(pagesRow);
    return panel;
}

QWidget* PdfToImagesPage::buildOutputDirectory()
{
    OutputLocationRow::Params row;
    row.chosenCaption = t("document_tools.output_dir", "输出目录");
    // Same text as the binding below supplies, so the row reads correctly from the start.
    row.chosenName = outputDir().value_or(t("document_tools.output_dir_not_selected", "未选择输出目录"));
    row.nameKey = QStringLiteral("pdf_to_images_output_dir");
    row.nameLines = 4;
    row.pickButton = appButton(ButtonVariant::outlined, t("document_tools.select", "选择"),
                               MCPDebugKeys::documentToolAction(kTool, QStringLiteral("pick_output_dir")));
    setButtonGlyph(row.pickButton, QStringLiteral("folder_open"));
    row.onPick = [this] { launchGuarded(pickOutputDir()); };
    row.look.chosenGlyph = QStringLiteral("folder");
    row.look.glyphAtTop = true;
    row.look.captionLook = styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600);
    row.look.nameLook = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    row.look.textSpacing = 2;
    row.look.paintedFrame = OutputLocationRow::Look::Frame{
        .radius = 12,
        .border = schemeColorOf(&ColorScheme::outlineVariant),
        .fill = schemeColorOf(&ColorScheme::surfaceContainerLow),
        .inset = 0,
    };
    // The parameters are moved into the row, so `row` must not be read after this.
    auto* box = new OutputLocationRow(std::move(row));
    bindValue(box, updates(), [this] { return outputDir().value_or(t("document_tools.output_dir_not_selected", "未选择输出目录")); },
              &OutputLocationRow::setPlace);
    // In the narrow form the button moves below the text, and the folder's path may take 6 lines
    // instead of 4 before it is cut.
    form_->follow(box, [box](int taken) {
        const bool narrow = taken & kNarrowForm;
        box->setNameLines(narrow ? 6 : 4);
        box->setPickButtonBelow(narrow);
    });
    return box;
}

}  // namespace tolvane
