/*
 * Collects a watermark's text, position, size, opacity and rotation and turns them into one
 * addPDFWatermark request for the chosen PDF. The constructor makes the text field and the width
 * form first, then declares a table of callbacks for building the body, checking the input,
 * proposing an output and making the call. The setters write plain fields, and call() copies them
 * into a config, so later edits don't reach a call already made. resultPath_ links runs to the
 * view: a finished run sets it, and a new file or closing the card clears it.
 */
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"

#include "features/document_tools/presentation/pages/common/agent_one_file_reply.h"
#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"
#include "core/file/output/output_name.h"
#include "core/i18n/tr_literal.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/labels/format_utils.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

constexpr int kGap = 24;

const QString kPdfWatermarkTool = QStringLiteral("pdf_watermark");

int watermarkPagePadding(int width)
{
    return width >= 600 ? 24 : 16;
}

// The share is taken from the width left inside both side paddings: a 1000 wide page asks for the
// share of 952, a 500 wide one for that of 468.
int sidePanelWidth(int width)
{
    return int(AppLayoutConstraints::toolSidePanelWidth(width - 2 * watermarkPagePadding(width)));
}

}  // namespace

PdfWatermarkPage::PdfWatermarkPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::function<void()> onBack, DocumentAdvancedGrpcService* service, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service ? *service : DocumentAdvancedGrpcService::instance())
{
    // Made here and not in build(), because setWatermarkText() writes through it and
    // buildOptionsPanel() only places it.
    textField_ = new QLineEdit(watermarkText_);
    textField_->setObjectName(QStringLiteral("pdf_watermark_text"));
    connect(textField_, &QLineEdit::textChanged, this, [this](const QString& text) { watermarkText_ = text; });
    // Two yes/no answers are packed into one int as separate bits, so a follower can test the one
    // it needs. At 700 wide the padded bit is set and the side panel question is asked for 652.
    form_ = new WidthForm(this, [](const QWidget& page) {
        const double inner = page.width() - 2 * watermarkPagePadding(page.width());
        return (page.width() >= 600 ? kPaddedForm : 0) + (AppLayoutConstraints::canUseToolSidePanel(inner, kGap) ? kBesideForm : 0);
    });
    declare(tool(std::move(onBack)));
    form_->follow(this, [this](int taken) {
        const int padding = taken & kPaddedForm ? 24 : 16;
        scrolledColumn(holders())->setContentsMargins(padding, padding, padding, padding);
    });
}

OneFileTool PdfWatermarkPage::tool(std::function<void()> onBack)
{
    return {.key = kPdfWatermarkTool,
            .extensions = {QStringLiteral("pdf")},
            .frame = [onBack = std::move(onBack)](QWidget* page, ToolRunBase&) {
                return scrollingPdfPageHolders(page, t("document_tools.pdf_watermark_tool", "PDF 水印"),
                                               QStringLiteral("branding_watermark"), onBack);
            },
            .body = {.build = [this](OneFileToolPage&) { build(); }},
            .runTexts = {.start = t("document_tools.apply_watermark", "添加水印"),
                         .busy = t("document_tools.processing", "处理中..."),
                         .glyph = QStringLiteral("branding_watermark"),
                         .busyGlyph = QStringLiteral("hourglass_top"),
                         .noFreeName = t("document_tools.no_free_output_name", "无法生成不覆盖已有文件的输出路径")},
            .check = pdfInputCheck({QStringLiteral("pdf")}),
            .refusalSeverity = AppFeedbackSeverity::warning,
            .taken = [this](const QString&) { resultPath_.reset(); },
            .wantedOutput = [](const QString& input, const QString& folder) { return proposedOutputPath(input, folder); },
            .call = [this](const QString&) { return call(); },
            .unknownError = t("document_tools.watermark_failed", "PDF 添加水印失败"),
            .end = {.successFeedback = [](const OneFileReply&) { return t("document_tools.watermark_success", "PDF 水印已添加"); },
                    .failureAsFeedback = true,
                    // The card shows what a run wrote until something else replaces it; a failure leaves it.
                    .ended = [this](const ToolRunState<OneFileReply>& state) {
                        if (state.status.phase == ToolRunPhase::done) {
                            // This is the path the agent's reply named, put into the result by the
                            // converter in call(), not the path proposed before the run.
                            resultPath_ = state.result->written;
                            // resultPath_ is a plain field, so the bound card learns of the change
                            // only through a refresh.
                            refresh();
                        }
                    }}};
}

QString PdfWatermarkPage::proposedOutputPath(const QString& input, const std::optional<QString>& outputDir)
{
    // A plain QString from wantedOutput becomes a filled optional even when empty, so a missing
    // folder and an empty one both reach the helper as an empty string.
    return suffixedOutputPath(input, QStringLiteral("_watermark"), outputDir.value_or(QString()), QStringLiteral(".pdf"));
}

void PdfWatermarkPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Beside the file the options take a share of the width, at every width.
    if (options_ && form_->form() & kBesideForm)
        options_->setFixedWidth(sidePanelWidth(width()));
}

void PdfWatermarkPage::setWatermarkText(const QString& text)
{
    // The field's textChanged handler stores the text, so the field and watermarkText_ can't drift
    // apart.
    textField_->setText(text);
}

void PdfWatermarkPage::setPosition(doc::WatermarkPosition position)
{
    position_ = position;
    // The position buttons are bound to position_ and need the refresh. The slider setters do
    // without one, since each slider's handler rewrites its own value line.
    refresh();
}

void PdfWatermarkPage::setFontSize(double value)
{
    fontSize_ = int(std::lround(value));
}

void PdfWatermarkPage::setOpacity(double value)
{
    opacity_ = value;
}

void PdfWatermarkPage::setRotation(double value)
{
    rotation_ = value;
}

void PdfWatermarkPage::closeResult()
{
    // Only the path is forgotten; the written file stays on disk.
    resultPath_.reset();
    refresh();
}

QString PdfWatermarkPage::fontSizeText() const
{
    return QString::number(fontSize_);
}

QString PdfWatermarkPage::opacityText() const
{
    return formatPercent(opacity_);
}

QString PdfWatermarkPage::rotationText() const
{
    // Rounding is for display only; call() sends rotation_ as it is.
    return QStringLiteral("%1°").arg(std::lround(rotation_));
}

// Returns nullopt after warning the user when there is nothing to stamp, and otherwise a callable
// that holds all it needs.
std::optional<OneFileCall> PdfWatermarkPage::call()
{
    // Only the copy is trimmed: "  Draft " is sent as "Draft" while the field keeps its spaces,
    // and a text of spaces alone counts as empty.
    const QString text = watermarkText_.trimmed();
    if (text.isEmpty()) {
        // The field's hint shares this key with another text, so the key stays out of the tables
        // and each call site shows its own default.
        feedback().warning(t("document_tools.watermark_text_required", "请填写水印文字"));
        return std::nullopt;
    }
    doc::WatermarkConfig config;
    config.set_type(doc::WATERMARK_TYPE_TEXT);
    config.set_text(text.toStdString());
    config.set_font_size(fontSize_);
    config.set_font_color(kFontColor);
    config.set_opacity(float(opacity_));
    config.set_rotation(float(rotation_));
    config.set_position(position_);
    // The copy's name is claimed free and held until the call has ended, so a later run never
    // proposes the same one; nothing is sent for a page left while it is looked for.
    return [service = &service_, config](QString input, ToolRunContext run) {
        return agentOneFileReply<doc::AddPDFWatermarkResponse>(
            [service, input, output = run.output(), config] { return service->addPDFWatermark(input, output, config); },
            t("document_tools.watermark_failed", "PDF 添加水印失败"),
            [](const QString& reason) {
                return t("document_tools.watermark_failed_with_error", "PDF 添加水印失败: {error}", {{QStringLiteral("error"), reason}});
            },
            [](const doc::AddPDFWatermarkResponse& reply, OneFileReply& into) {
                into.written = QString::fromStdString(reply.output_file());
            });
    };
}

// May run again: the first pass lays out the holder and the options, and each pass replaces only
// the file panel. The options' sliders and text field thus keep their state.
void PdfWatermarkPage::build()
{
    // The options are made once; the file's panel for each state.
    if (!options_) {
        QVBoxLayout* host = scrolledColumn(holders());
        auto* pair = boxLayout(QBoxLayout::LeftToRight, kGap);
        fileHolder_ = new QWidget;
        columnLayout(fileHolder_, {0, 0, 0, 0}, 0);
        options_ = buildOptionsPanel();
        pair->addWidget(fileHolder_);
        pair->addWidget(options_);
        form_->follow(fileHolder_, [this, pair, file = fileHolder_, options = options_](int taken) {
            const bool beside = taken & kBesideForm;
            pair->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
            // Beside each other, the file takes all the spare width and the options keep their
            // fixed share.
            pair->setStretchFactor(file, beside ? 1 : 0);
            pair->setAlignment(file, beside ? Qt::AlignTop : Qt::Alignment());
            pair->setAlignment(options, beside ? Qt::AlignTop : Qt::Alignment());
            if (beside) {
                options->setFixedWidth(sidePanelWidth(width()));
            } else {
                // setFixedWidth sets both the minimum and the maximum, so both must be undone
                // before the stacked options can fill the width.
                options->setMinimumWidth(0);
                options->setMaximumWidth(QWIDGETSIZE_MAX);
            }
        });
        host->addLayout(pair);
        host->addStretch(1);
    }
    retireFromLayout(fileHolder_->layout(), filePanel_);
    filePanel_ = buildFilePanel();
    fileHolder_->layout()->addWidget(filePanel_);
    // Qt puts newly made widgets at the end of the tab order, which would be after the older
    // options, so the new panel's stops have to be placed again.
    placeTabStopsWhereHeld(filePanel_);
}

}  // namespace tolvane
