#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "features/image_tools/presentation/pages/image_watermark/watermark_preview.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_page_holders.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

ImageWatermarkPage::ImageWatermarkPage(const QString& initialType, AppFeedbackNotifier& feedback,
                                       std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                       QWidget* parent)
    : QWidget(parent), feedback_(feedback), picker_(std::move(picker)), run_(new ToolRun<ImageWatermarkResult>(
          savedFileRunSpec<ImageWatermarkResult>({.start = tolvane::tr(QStringLiteral("image_tools.full.quick_watermark"), QStringLiteral("添加水印")),
                                                  .busy = tolvane::tr(QStringLiteral("image_tools.layout.processing"), QStringLiteral("处理中...")),
                                                  .glyph = QStringLiteral("add"),
                                                  .doneTitleKey = QStringLiteral("image_tools.watermark.complete"),
                                                  .doneTitleFallback = QStringLiteral("水印添加完成！"),
                                                  .failedKey = QStringLiteral("image_tools.watermark.failed"),
                                                  .failedFallback = QStringLiteral("处理失败: {error}")},
                                                 feedback, [this] { return prepareRun(); }),
          this))
{
    setObjectName(QStringLiteral("image_watermark_page"));
    settings_.type = initialType == QLatin1String("image") ? QStringLiteral("image") : QStringLiteral("text");
    settings_.text = tolvane::tr(QStringLiteral("image_tools.watermark.default_text"), QStringLiteral("水印"));

    frame_ = fillToolPage(this, {.title = tolvane::tr(QStringLiteral("image_tools.watermark.title"), QStringLiteral("添加水印")),
                                 .subtitle = tolvane::tr(QStringLiteral("image_tools.watermark.subtitle"),
                                                         QStringLiteral("添加文字或图片水印")),
                                 .glyph = QStringLiteral("branding_watermark"),
                                 .onBack = std::move(onBack)});
    rebuildPanel();
    rebuildContent();
    rebuildBottomBar();
}

WatermarkSettingsChange ImageWatermarkPage::settingsChange()
{
    return [this](const std::function<void(WatermarkSettings&)>& edit, bool panel) { changeSettings(edit, panel); };
}

WatermarkSettingsCallbacks ImageWatermarkPage::callbacks()
{
    return watermarkSettingsCallbacks(this, settingsChange(), [this] { launchGuarded(selectWatermarkImage()); },
                                      [this] { launchGuarded(selectOutputDir()); });
}

void ImageWatermarkPage::changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel)
{
    applyWatermarkSettingsChange(settings_, change, panel, panel_, [this] { rebuildPanel(); });
    if (preview_) {
        preview_->setSettings(settings_);
    }
}

void ImageWatermarkPage::rebuildPanel()
{
    if (panel_) {
        retireWidget(panel_);
    }
    panel_ = new SingleWatermarkSettingsPanel(settings_, callbacks());
    frame_.panelHolder->layout()->addWidget(panel_);
}

void ImageWatermarkPage::rebuildContent()
{
    frame_.clearContent();
    preview_ = nullptr;
    QWidget* content = nullptr;
    if (!selected_) {
        ToolFileInput::Options zone;
        zone.title = tolvane::tr(QStringLiteral("image_tools.watermark.select_image"), QStringLiteral("选择需要添加水印的图片"));
        zone.subtitle = tolvane::tr(QStringLiteral("image_tools.watermark.batch_hint"), QStringLiteral("支持单张图片添加水印"));
        zone.glyph = QStringLiteral("branding_watermark");
        zone.onPickFiles = [this] { launchGuarded(selectFile()); };
        zone.onPickFolder = [this] { launchGuarded(selectFolder()); };
        zone.allowMultiple = true;
        zone.acceptedTypes = SingleWatermarkActions::formats().labels;
        zone.onFilesDropped = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); };
        content = new ToolFileInput(kit::imageInputOptions(zone, feedback_));
    } else {
        content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
        auto* bar = rowLayout(8);
        bar->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
        bar->addWidget(themedElidedLabel(selected_->name.isEmpty() ? QStringLiteral("image.jpg") : selected_->name, 1,
                                         styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600),
                                         QStringLiteral("watermark_selected_name")),
                       1);
        auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                    tolvane::tr(QStringLiteral("image_tools.watermark.clear_image"), QStringLiteral("清除图片")), QStringLiteral("watermark_clear_image"));
        connect(clear, &QToolButton::clicked, this, [this] { clearImage(); });
        bar->addWidget(clear);
        column->addLayout(bar);
        preview_ = new WatermarkPreview(selected_->path);
        preview_->setSettings(settings_);
        column->addWidget(preview_, 1);
    }
    frame_.showContent(content);
}

void ImageWatermarkPage::rebuildBottomBar()
{
    if (!selected_) {
        frame_.frame->setBottomBar(nullptr);
        return;
    }
    frame_.frame->setBottomBar(new ToolRunBar(ToolRunBar::Docked{.key = QStringLiteral("watermark_apply"), .run = run_}));
}

void ImageWatermarkPage::select(const PickedImage& image)
{
    selected_ = image;
    rebuildContent();
    rebuildBottomBar();
}

void ImageWatermarkPage::clearImage()
{
    selected_.reset();
    rebuildContent();
    rebuildBottomBar();
}

QCoro::Task<void> ImageWatermarkPage::selectFile()
{
    return pickFileInto(picker_, this, SingleWatermarkActions::extensions(), [this](const QString& path) {
        select({path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path});
    });
}

QCoro::Task<void> ImageWatermarkPage::selectFolder()
{
    QPointer<ImageWatermarkPage> self(this);
    QCoro::Task<std::optional<QString>> picking = askFolder(picker_, this);
    const std::optional<QString> folder = co_await std::move(picking);
    std::optional<PickedImage> found;
    if (folder && self) {
        QCoro::Task<std::optional<PickedImage>> listing = SingleWatermarkActions::firstImageInFolder(*folder);
        found = co_await std::move(listing);
    }
    if (!self) {
        co_return;
    }
    if (!found) {
        self->feedback_.warning(tolvane::tr(QStringLiteral("image_tools.common.folder_no_images"), QStringLiteral("文件夹中没有找到支持的图片文件")));
        co_return;
    }
    self->select(*found);
}

QCoro::Task<void> ImageWatermarkPage::handleDroppedFiles(QStringList paths)
{
    QPointer<ImageWatermarkPage> self(this);
    QCoro::Task<std::optional<PickedImage>> resolving = SingleWatermarkActions::resolveDroppedPaths(paths);
    const std::optional<PickedImage> found = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    if (!found) {
        self->feedback_.warning(tolvane::tr(QStringLiteral("image_tools.effects.no_supported_image"), QStringLiteral("没有找到支持的图片文件")));
        co_return;
    }
    self->select(*found);
}

QCoro::Task<void> ImageWatermarkPage::selectWatermarkImage()
{
    return pickWatermarkImageInto(picker_, this, settingsChange());
}

QCoro::Task<void> ImageWatermarkPage::selectOutputDir()
{
    return pickFolderInto(picker_, this, watermarkOutputDirSetter(settingsChange()));
}

std::optional<ToolRunJob<ImageWatermarkResult>> ImageWatermarkPage::prepareRun()
{
    if (!selected_ || refusesOutputSuffix(feedback_, settings_.suffix)) {
        return std::nullopt;
    }
    if (settings_.type != QLatin1String("text") && !settings_.watermarkImagePath) {
        feedback_.warning(tolvane::tr(QStringLiteral("image_tools.watermark.select_watermark_image"), QStringLiteral("请先选择水印图片")));
        return std::nullopt;
    }
    ToolRunJob<ImageWatermarkResult> job{
        .work = [settings = settings_, input = selected_->path](ToolRunContext run) {
            WatermarkSettings into = settings;
            if (!run.chosen().isEmpty()) {
                into.outputDir = run.chosen();
            }
            const WatermarkPosition position = WatermarkLayout::parseKey(into.positionKey);
            const std::optional<QString> outputPath = customOutputPath(into, input);
            return into.type == QLatin1String("text") ? SingleWatermarkActions::applyTextWatermark(into, input, position, outputPath)
                                                      : SingleWatermarkActions::applyImageWatermark(into, input, position, outputPath);
        }};
    const bool custom = settings_.outputMode == QLatin1String("custom");
    askFolderWhenMissing(job, picker_, this, custom && settings_.outputDir.isEmpty(), watermarkOutputDirSetter(settingsChange()));
    return job;
}

}  // namespace tolvane
