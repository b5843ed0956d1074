/*
 * Builds a page that turns the lines of a text field into QR image files, and supplies what the
 * shared batch code needs to run them. The controls change settings_ through edit(), which calls
 * refresh(); that updates the count, the style sections, the progress part and the start
 * condition, then emits updated() for the bound parts. When a run starts, prepareRun() takes the
 * lines as a fixed list, while requestFor() reads settings_ afresh whenever the writer asks for a
 * line's request. The run reports back through counts_ and the same refresh(). The content area
 * must be built before contentLines() or refresh() is called, since both go through content_.
 */
#include "features/image_tools/presentation/pages/image_batch_qrcode/image_batch_qrcode_page.h"

#include "core/widgets/tool_page/run_input_lock.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/presentation/pages/batch_code_common/batch_code_progress.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/text/themed_text.h"
#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include <QPlainTextEdit>

namespace tolvane {

namespace {

// Built on first use and kept until the program ends, so the address that prepareRun() stores in
// the job's steps stays valid however long a run lasts.
const TaggedLogger& imageBatchQrcodeLogger()
{
    static const TaggedLogger log(QStringLiteral("BatchQrcode"));
    return log;
}

}  // namespace

// The runner's two callbacks capture the page while input_, content_, style_ and progress_ are
// still null, so neither may be called before the body below is built.
ImageBatchQrcodePage::ImageBatchQrcodePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      picker_(std::move(picker)),
      runner_(batchCodeRun(this, feedback,
                           {.busy = t("image_tools.batch_qrcode.generating", "生成中..."),
                            .cancel = t("image_tools.common.cancel", "取消"),
                            .completeKey = QStringLiteral("image_tools.batch_qrcode.complete"),
                            .completeFallback = QStringLiteral("批量生成完成: 成功 {success}, 失败 {failed}")},
                           [this] { return prepareRun(); }, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("image_batch_qrcode_page"));
    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.batch_qrcode.title", "批量生成二维码"),
                                        .subtitle = std::nullopt,
                                               .glyph = QStringLiteral("qr_code"),
                                               .onBack = std::move(onBack)});
    QWidget* settings = buildSettings();
    // Creates content_, input_ and progress_, which the bottom bar's bindings and refresh() depend
    // on; keep it ahead of both.
    frame_->setBody(ToolPageFrame::sidePanelBody(buildContentArea(), settings));
    frame_->followRun(*runner_);
    frame_->setBottomBar(buildBottomBar());
    // The first refresh has to wait until the parts exist, as it dereferences input_, style_,
    // progress_ and content_. It also brings the bound parts in line with the default settings.
    refresh();
}

// Splits the field's text anew on each call and keeps no copy, so the count on the page, the bar's
// label and the lines of a new run come from the same rule.
QStringList ImageBatchQrcodePage::contentLines() const
{
    return batchCodeLinesOf(content_->toPlainText());
}

QWidget* ImageBatchQrcodePage::buildContentArea()
{
    input_ = new LineListInput(
        {.title = t("image_tools.batch_qrcode.input_content", "输入内容"),
         .hint = t("image_tools.batch_qrcode.input_hint", "每行一个内容，将为每行内容生成一个二维码，文件名使用内容命名"),
         .placeholder = t("image_tools.batch_qrcode.example_hint",
                          "示例：\nhttps://www.tolvane.test\nhttps://docs.tolvane.test\n联系电话: 123456789\nWiFi密码: tablecrown"),
         .clearLabel = t("image_tools.common.clear", "清空"),
         .keyPrefix = QStringLiteral("batch_qrcode"),
         .onEdited = [this] { refresh(); }});
    // The field belongs to the line input; the page keeps a plain pointer to read its text and to
    // offer it through contentField().
    content_ = input_->field();
    progress_ = new BatchCodeProgress(QStringLiteral("batch_qrcode"), [this] { cancelBatch(); });
    input_->setProgress(progress_);
    return input_;
}

// The bar stands while there are lines or a run goes; its cancel only while the run goes.
ToolRunBar* ImageBatchQrcodePage::buildBottomBar()
{
    auto* status = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("batch_qrcode_status"));
    auto* bar = new ToolRunBar(ToolRunBar::Docked{.secondaryLabel = runner_->texts().cancel,
                                                  .onSecondaryPressed = [this] { cancelBatch(); },
                                                  .status = status,
                                                  .key = QStringLiteral("batch_qrcode_generate"),
                                                  .run = runner_});
    // A function and not a number, so that the bindings below read the field again at each
    // updated(). With three lines the label reads "批量生成 (3)".
    const auto count = [this] { return int(contentLines().size()); };
    bindShown(bar, updates(), [this, count] { return count() > 0 || isGenerating(); });
    bindValue(bar, updates(), [count] {
        return t("image_tools.batch_qrcode.generate_batch", "批量生成 ({count})", {{QStringLiteral("count"), QString::number(count())}});
    }, &ToolRunBar::setLabel);
    bindShown(bar->secondaryButton(), updates(), [this] { return isGenerating(); });
    // The count so far while the run goes, else the last run's counts once it wrote or failed a line.
    const auto told = [this] { return counts_ && (isGenerating() || counts_->successCount > 0 || counts_->failedCount > 0); };
    // told() is asked first because counts_ may hold nothing, and both texts dereference it.
    bindText(status, updates(), [this, told] {
        return !told() ? QString() : isGenerating() ? batchCodeProcessingText(*counts_) : batchCodeCompletedText(*counts_);
    });
    bindShown(status, updates(), told);
    return bar;
}

// Each control writes its value through edit(). The style sections are kept in style_ because
// refresh() hands them the stored style again after each change.
QWidget* ImageBatchQrcodePage::buildSettings()
{
    // The sections report a complete QrStyle that replaces the stored one in a single edit. The
    // logo's path takes another way: selectLogo() writes it into settings_, and refresh() then
    // shows it here.
    style_ = std::make_unique<QrStyleSections>(QrStyleSetup{
        .keyPrefix = QStringLiteral("batch_qrcode"),
        .logoTitle = t("image_tools.batch_qrcode.center_logo", "中心 Logo（可选）"),
        .logoSizeLabel = t("image_tools.batch_qrcode.logo_size", "Logo 大小"),
        .style = settings_.style,
        .onChanged = [this](const QrStyle& style) { edit([&](BatchQrcodeSettings& s) { s.style = style; }); },
        .onPickLogo = [this] { launchGuarded(selectLogo()); }});

    // The slider works in doubles while the setting is an int, so int(v) drops the fraction: 300.9
    // is stored as 300, and the binding below sends that 300 back to the slider.
    auto* size = new SliderSettingTile({.label = t("image_tools.qrcode.image_size", "图片大小"),
                                        .value = double(settings_.size),
                                        .min = 100,
                                        .max = 1000,
                                        .unit = QStringLiteral("px"),
                                        .onChanged = [this](double v) { edit([&](BatchQrcodeSettings& s) { s.size = int(v); }); },
                                        .key = QStringLiteral("batch_qrcode_size")});
    bindValue(size, updates(), [this] { return settings_.size; }, &SliderSettingTile::setValue);
    auto* format = new SelectSettingTile({.label = t("image_tools.batch_qrcode.output_format", "输出格式"),
                                          .value = settings_.outputFormat,
                                          .options = {{QStringLiteral("PNG"), QStringLiteral("png"), {}},
                                                      {QStringLiteral("JPG"), QStringLiteral("jpg"), {}}},
                                          .onChanged = [this](const QVariant& v) { edit([&](BatchQrcodeSettings& s) { s.outputFormat = v.toString(); }); },
                                          .key = QStringLiteral("batch_qrcode_format")});
    OutputLocationRow* folder = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("batch_qrcode_output_dir"),
                                                t("image_tools.common.select_output_dir", "选择输出目录"), FolderCheckMark::whenChosen);
    // The row follows settings_.outputDir and not the picker, so a folder set through the steps of
    // prepareRun() shows here just like one picked from the row itself.
    bindValue(folder, updates(), [this] { return settings_.outputDir; }, &OutputLocationRow::setPlace);
    auto* output = new SettingsSection({.title = t("image_tools.common.output_settings", "输出设置"),
                                        .glyph = QStringLiteral("output"),
                                        .children = {size, format, folder}});
    // Each line is drawn with the settings as they are when its turn comes, so they stay free
    // during a run; the folder does not: the run names its files in the folder it started with.
    for (QWidget* readEachLine : QList<QWidget*>{style_->colours(), style_->level(), style_->logo(), size, format}) {
        RunInputLock::leaveFree(readEachLine);
    }
    return new ToolSettingsPanel(t("image_tools.qrcode.settings_title", "二维码设置"),
                                 {style_->colours(), style_->level(), style_->logo(), output});
}

// The change works on settings_ in place and the refresh follows at once. Writing to settings_ by
// another way would leave the bound tiles and the style sections showing old values.
void ImageBatchQrcodePage::edit(const std::function<void(BatchQrcodeSettings&)>& change)
{
    change(settings_);
    refresh();
}

void ImageBatchQrcodePage::refresh()
{
    const int count = int(contentLines().size());
    input_->showCount(t("image_tools.batch_qrcode.count", "{count} 条", {{QStringLiteral("count"), QString::number(count)}}),
                      count > 0);
    style_->show(settings_.style);
    progress_->showRun(run(), isGenerating());
    // A cancelled run still finishing its line keeps the start closed until it has stopped.
    runner_->setReady(count > 0);
    // Comes last so that parts bound to updated() read the page after the progress and the start
    // condition have been brought up to date.
    emit updated();
}

// Sets the logo path alone, leaving the colours, level and logo size of the stored style as they
// are.
QCoro::Task<void> ImageBatchQrcodePage::selectLogo()
{
    return pickFileInto(picker_, this, {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp")},
                        [this](const QString& path) { edit([&](BatchQrcodeSettings& s) { s.style.logoPath = path; }); });
}

QCoro::Task<void> ImageBatchQrcodePage::selectOutputDir()
{
    return pickFolderInto(picker_, this,
                          [this](const QString& folder) { edit([&](BatchQrcodeSettings& s) { s.outputDir = folder; }); });
}

// Copies the settings as they stand at the moment of the call. The output folder is not part of
// the request: the render step receives the file's path as a separate argument.
QrRenderRequest ImageBatchQrcodePage::requestFor(const QString& line) const
{
    return {.content = line,
            .size = settings_.size,
            .errorCorrectionLevel = settings_.style.errorCorrectionLevel,
            .foregroundColor = settings_.style.foregroundColor,
            .backgroundColor = settings_.style.backgroundColor,
            .logoPath = settings_.style.logoPath,
            .logoSizeRatio = settings_.style.logoSizeRatio,
            .format = settings_.outputFormat};
}

// Returning nothing refuses the start, as with an empty field. Otherwise the lines are fixed here:
// if the field holds three lines now and two more are typed during the run, the run still writes
// three.
std::optional<ToolRunJob<ToolBatchTally>> ImageBatchQrcodePage::prepareRun()
{
    const QStringList lines = contentLines();
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    BatchCodeJobSteps steps = batchCodeJobSteps(
        this, picker_, settings_, [this](const QString& folder) { edit([&](BatchQrcodeSettings& s) { s.outputDir = folder; }); }, counts_,
        [this] { refresh(); });
    // requestFor() needs the page, as it reads settings_. The render function captures nothing and
    // takes its request and path by value, so it does not depend on the page or on later edits.
    steps.writer = batchCodeLineWriter<QrRenderRequest>(
        this, lines, [this](const QString& line) { return requestFor(line); },
        [](QrRenderRequest request, QString path) { return ImageQrcodeRenderService::instance().renderFile(request, path); });
    steps.stem = QStringLiteral("qrcode");
    steps.logger = &imageBatchQrcodeLogger();
    steps.failureLog = QStringLiteral("二维码生成失败: ");
    // The steps are moved into the job, so anything still to be set on them has to come before
    // this line.
    return batchCodeJob(lines, std::move(steps));
}

}  // namespace tolvane
