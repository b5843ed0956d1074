/*
 * Makes one barcode image from each line of a text field, with settings_ behind all the controls.
 * A change goes through edit(), which alters settings_ and calls refresh(); that recounts the
 * lines, redraws the preview of the first one, updates the start button and emits updated for the
 * bound controls. Starting the run calls prepareRun, which fixes the list of lines but leaves each
 * line's request to be built from settings_ later. The images are drawn and written on a worker,
 * while requests are put together by the page.
 */
#include "features/image_tools/presentation/pages/image_batch_barcode/image_batch_barcode_page.h"

#include "features/image_tools/presentation/pages/image_barcode/barcode_preview.h"
#include "features/image_tools/presentation/pages/image_barcode/barcode_setting_parts.h"
#include "core/i18n/joined_text.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/run_input_lock.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/file/output/safe_output_file.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    // Created on first use and kept until the program ends, so the pointer that prepareRun hands
    // to a job stays valid however long the job runs.
    static const TaggedLogger log(QStringLiteral("BatchBarcode"));
    return log;
}

}  // namespace

ImageBatchBarcodePage::ImageBatchBarcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                             std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      picker_(std::move(picker)),
      runner_(batchCodeRun(this, feedback,
                           {.busy = t("image_tools.batch_barcode.generating", "生成中..."),
                            .cancel = t("image_tools.common.cancel", "取消"),
                            .completeKey = QStringLiteral("image_tools.batch_barcode.complete"),
                            .completeFallback = QStringLiteral("批量生成完成: 成功 {success}, 失败 {failed}")},
                           [this] { return prepareRun(); }, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("image_batch_barcode_page"));
    // Can be built before the text field exists, since its bindings read nothing but settings_.
    // The widgets left free during a run are marked in there, before the frame is given the
    // runner.
    QWidget* settings = buildSettings();
    ToolPageFrame::fill(this, {.title = t("image_tools.batch_barcode.title", "批量生成条形码"),
                               .subtitle = t("image_tools.batch_barcode.subtitle", "每行内容生成一张条形码图片"),
                               .glyph = QStringLiteral("view_column"),
                               .content = buildContentArea(),
                               .settingsPanel = settings,
                               .onBack = std::move(onBack),
                               .run = runner_});
    // Fills in the count, the placeholder, the preview and the button label for the first time. It
    // uses widgets of both panes, so it has to follow both builders.
    refresh();
}

// Gives the placeholder of the text field, one sample per line, as the field expects its content.
// The type strings must match the values in the encoder's type table; a value without a row here,
// Code128 among them, gets the general sample at the end.
QString ImageBatchBarcodePage::hintTextFor(const QString& type)
{
    struct Hint {
        const char* type;
        const char* key;
        const char* text;
    };
    static const Hint hints[] = {
        {"EAN13", "image_tools.batch_barcode.hint_ean13", "示例（EAN-13，12-13位数字）：\n5901234123457\n5012345678900\n4006381333931"},
        {"EAN8", "image_tools.batch_barcode.hint_ean8", "示例（EAN-8，7-8位数字）：\n96385074\n12345670\n55123457"},
        {"UPCA", "image_tools.batch_barcode.hint_upca", "示例（UPC-A，11-12位数字）：\n012345678905\n123456789012\n012345678901"},
        {"UPCE", "image_tools.batch_barcode.hint_upce", "示例（UPC-E，6-8位数字）：\n01234565\n12345670\n01234505"},
        {"ITF", "image_tools.batch_barcode.hint_itf", "示例（ITF，偶数位数字）：\n1234567890\n12345678\n123456789012"},
    };
    for (const Hint& hint : hints) {
        if (type == QLatin1String(hint.type)) {
            // Translated at each call, so the static table holds just keys and fallback texts.
            return t(hint.key, hint.text);
        }
    }
    return t("image_tools.batch_barcode.hint_code128", "示例：\nPRODUCT001\nPRODUCT002\nITEM-12345\nSKU_ABC_123");
}

QStringList ImageBatchBarcodePage::contentLines() const
{
    // Read from the field each time instead of being cached, so the count, the preview and a
    // starting run all work from the same splitting of the current text.
    return batchCodeLinesOf(content_->toPlainText());
}

QWidget* ImageBatchBarcodePage::buildContentArea()
{
    input_ = new LineListInput(
        {.title = t("image_tools.batch_barcode.input_content", "输入内容"),
         .hint = t("image_tools.batch_barcode.input_hint", "每行一个内容，将为每行内容生成一个条形码，文件名使用内容命名"),
         .clearLabel = t("image_tools.common.clear", "清空"),
         .keyPrefix = QStringLiteral("batch_barcode"),
         .onEdited = [this] { refresh(); }});
    // Set before the bindShown call below, whose condition reads the field through contentLines().
    content_ = input_->field();

    auto* previewBlock = new QWidget;
    auto* previewColumn = columnLayout(previewBlock, {0, 0, 0, 0}, 8);
    previewColumn->addWidget(themedLabel(t("image_tools.batch_barcode.preview_first", "预览 (第一条)"),
                                         styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    // No callback, unlike on the single page: a refusal stays inside the card and does not close
    // the start, as the first line says nothing about the others.
    preview_ = new BarcodePreviewCard({});
    preview_->setObjectName(QStringLiteral("batch_barcode_preview"));
    // Puts the refusal into a sentence: a message "x" is shown as "格式错误: x".
    preview_->setErrorText([](const QString& message) {
        return t("image_tools.batch_barcode.format_error", "格式错误: {error}", {{QStringLiteral("error"), message}});
    });
    previewColumn->addWidget(preview_, 0, Qt::AlignLeft);
    input_->addBlock(previewBlock);
    // The whole block, heading included, is hidden while there are no lines, so the card's own
    // hint for empty content is not seen on this page.
    bindShown(previewBlock, updates(), [this] { return !contentLines().isEmpty(); });
    progress_ = new BatchCodeProgress(QStringLiteral("batch_barcode"), [this] { cancelBatch(); });
    input_->setProgress(progress_);
    return input_;
}

QWidget* ImageBatchBarcodePage::buildSettings()
{
    // A new type leaves the typed lines alone, where the single page would put in a sample; here
    // the description, the placeholder and the preview follow.
    auto* type = new SelectSettingTile({.label = t("image_tools.barcode.type_label", "类型"),
                                        .value = settings_.barcodeType,
                                        .options = barcodeTypeOptions(),
                                        .onChanged = [this](const QVariant& v) { edit([&](BatchBarcodeSettings& s) { s.barcodeType = v.toString(); }); },
                                        .key = QStringLiteral("batch_barcode_type")});
    bindValue(type, updates(), [this] { return settings_.barcodeType; }, &SelectSettingTile::setValue);
    auto* description = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("batch_barcode_description"));
    bindText(description, updates(), [this] { return barcodeDescription(settings_.barcodeType); });
    auto* typeSection = new SettingsSection({.title = t("image_tools.batch_barcode.type", "条形码类型"),
                                             .glyph = QStringLiteral("category"),
                                             .children = {type, description}});

    // Gets its values back through look_->show in refresh() rather than through a binding like the
    // controls around it.
    look_ = std::make_unique<BarcodeLookSections>(QStringLiteral("batch_barcode"), settings_.look, [this](const BarcodeLook& look) {
        edit([&](BatchBarcodeSettings& s) { s.look = look; });
    });

    auto* format = new SelectSettingTile({.label = t("image_tools.batch_qrcode.output_format", "输出格式"),
                                          .value = settings_.outputFormat,
                                          .options = {{QStringLiteral("PNG"), QStringLiteral("png"), {}},
                                                      {QStringLiteral("JPG"), QStringLiteral("jpg"), {}}},
                                          .onChanged = [this](const QVariant& v) { edit([&](BatchBarcodeSettings& s) { s.outputFormat = v.toString(); }); },
                                          .key = QStringLiteral("batch_barcode_format")});
    bindValue(format, updates(), [this] { return settings_.outputFormat; }, &SelectSettingTile::setValue);
    OutputLocationRow* folder = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("batch_barcode_output_dir"),
                                                t("image_tools.common.select_output_dir_empty", "选择输出目录"), FolderCheckMark::whenChosen);
    bindValue(folder, updates(), [this] { return settings_.outputDir; }, &OutputLocationRow::setPlace);
    // Made without a label, as refresh() writes it: the count of lines when idle, the busy text
    // during a run.
    generate_ = appButton(ButtonVariant::filled, {}, QStringLiteral("batch_barcode_generate"));
    connect(generate_, &QPushButton::clicked, this, [this] { generateBatchBarcodes(); });
    auto* outputSection = new SettingsSection({.title = t("image_tools.common.output_settings", "输出设置"),
                                               .glyph = QStringLiteral("output"),
                                               .children = {format, folder}});
    // Each line is drawn with the settings as they are when its turn comes, so they stay free
    // during a run (the start too, which a run holds itself); the folder does not: the run names
    // its files in the folder it started with.
    for (QWidget* readEachLine : QList<QWidget*>{typeSection, look_->size(), look_->style(), format, generate_}) {
        RunInputLock::leaveFree(readEachLine);
    }
    auto* panel = new ToolSettingsPanel(t("image_tools.batch_barcode.settings_title", "条形码设置"),
                                    {typeSection, look_->size(), look_->style(), outputSection});
    panel->setObjectName(QStringLiteral("batch_barcode_settings_panel"));
    // In sight under the options, however far they run.
    panel->setFoot(generate_);
    return panel;
}

// Settings changes from the controls and the folder picker come through here, so that a refresh
// follows each; writing settings_ directly would leave the bound controls showing old values. The
// change is applied before this returns, which is why callers can capture their locals by
// reference.
void ImageBatchBarcodePage::edit(const std::function<void(BatchBarcodeSettings&)>& change)
{
    change(settings_);
    refresh();
}

void ImageBatchBarcodePage::refresh()
{
    // Split once and used for the count, the preview and the start button, so the three agree
    // within a refresh.
    const QStringList lines = contentLines();
    const int count = int(lines.size());
    input_->showCount(t("image_tools.batch_barcode.count", "{count} 条", {{QStringLiteral("count"), QString::number(count)}}),
                      count > 0);
    content_->setPlaceholderText(hintTextFor(settings_.barcodeType));
    const QString first = lines.isEmpty() ? QString() : lines.first();
    // The preview is laid out at 0.8 of the chosen size, cut to whole pixels: 300 × 100 becomes
    // 240 × 80, and a width of 333 becomes 266. The files get the full size from requestFor.
    preview_->setInput({.content = first,
                        .type = settings_.barcodeType,
                        .width = int(settings_.look.width * 0.8),
                        .height = int(settings_.look.height * 0.8),
                        .foreground = settings_.look.foregroundColor,
                        .background = settings_.look.backgroundColor,
                        .showText = settings_.look.showText});
    // The look sections have no binding to the updated signal, so they are shown the current look
    // by hand.
    look_->show(settings_.look);
    const bool going = isGenerating();
    generate_->setText(going ? textInForce(runner_->texts().busy)
                             : t("image_tools.batch_barcode.generate_batch", "批量生成 ({count})",
                                 {{QStringLiteral("count"), QString::number(count)}}));
    setButtonGlyph(generate_, going ? QStringLiteral("hourglass_empty") : QStringLiteral("play_arrow"));
    // A cancelled run still finishing its line keeps the start closed until it has stopped.
    runner_->setReady(count > 0);
    // Asked after setReady, so that the answer takes the new count into account.
    generate_->setEnabled(runner_->status().canStart());
    progress_->showRun(run(), isGenerating());
    // Comes last, after the page's own widgets are set, and in every refresh: the bound type,
    // format and folder controls, the description and the preview block read their values again on
    // it.
    emit updated();
}

QCoro::Task<void> ImageBatchBarcodePage::selectOutputDir()
{
    // The chosen folder goes through edit(), so the folder row follows in the same refresh.
    return pickFolderInto(picker_, this,
                          [this](const QString& folder) { edit([&](BatchBarcodeSettings& s) { s.outputDir = folder; }); });
}

// Reads settings_ at the moment of the call and returns plain values, so a request already made is
// not affected by later edits. Width and height are the full ones, without the preview's
// reduction.
BarcodeRequest ImageBatchBarcodePage::requestFor(const QString& line) const
{
    return {.content = line,
            .type = settings_.barcodeType,
            .width = settings_.look.width,
            .height = settings_.look.height,
            .foregroundColor = settings_.look.foregroundColor,
            .backgroundColor = settings_.look.backgroundColor,
            .showText = settings_.look.showText,
            .format = settings_.outputFormat};
}

std::optional<ToolRunJob<ToolBatchTally>> ImageBatchBarcodePage::prepareRun()
{
    // The list is taken once, at the start; lines typed or deleted later do not change a run under
    // way.
    const QStringList lines = contentLines();
    if (lines.isEmpty()) {
        // Without lines there is no job, and the run does not start.
        return std::nullopt;
    }
    BatchCodeJobSteps steps = batchCodeJobSteps(
        this, picker_, settings_, [this](const QString& folder) { edit([&](BatchBarcodeSettings& s) { s.outputDir = folder; }); }, counts_,
        [this] { refresh(); });
    // Split in two on purpose: the first function uses the page to build a line's request, the
    // second captures nothing and gets request and path by value. The worker therefore never
    // reaches into settings_, which the user may be changing at that time.
    steps.writer = batchCodeLineWriter<BarcodeRequest>(
        this, lines, [this](const QString& line) { return requestFor(line); },
        [](BarcodeRequest request, QString path) {
            return runOnWorker([request, path] {
                return SafeOutputFile::writeBytes(path, ImageBarcodeService::instance().renderBarcode(request));
            });
        });
    steps.stem = QStringLiteral("barcode");
    steps.logger = &logger();
    steps.failureLog = QStringLiteral("条形码生成失败: ");
    // The job gets the same list as the writer above; the two must not be given different ones.
    // The steps are moved, so nothing may use them after this.
    return batchCodeJob(lines, std::move(steps));
}

}  // namespace tolvane
