#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"

#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"
#include "features/image_tools/presentation/pages/local_tools/crop/crop_area.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_page_holders.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

struct Ratio {
    const char* id;
    double value;  // 0 for free
};
constexpr Ratio kRatios[] = {{"free", 0},        {"1:1", 1},          {"4:3", 4.0 / 3.0}, {"16:9", 16.0 / 9.0},
                             {"3:2", 3.0 / 2.0}, {"2:3", 2.0 / 3.0}, {"9:16", 9.0 / 16.0}};

}  // namespace

std::optional<double> ImageCropPage::ratioFor(const QString& id)
{
    for (const Ratio& ratio : kRatios) {
        if (id == QLatin1String(ratio.id) && ratio.value > 0) {
            return ratio.value;
        }
    }
    return std::nullopt;
}

ImageCropPage::ImageCropPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                             std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      source_(this, feedback, std::move(picker)),
      run_(new ToolRun<ImageCropResult>(
          editorRunSpec<ImageCropResult>(
              t("image_tools.crop.save_crop", "裁剪并保存"), QStringLiteral("crop"), feedback, [this] { return prepareRun(); },
              [](const ImageCropResult& result) {
                  return t("image_tools.crop.failed", "裁剪失败: {error}", {{QStringLiteral("error"), exceptionText(result.error)}});
              },
              [](AppFeedbackNotifier& told, const ImageCropResult& result) {
                  told.success(savedToFileMessage(result.outputPath),
                               {.title = t("image_tools.crop.complete", "裁剪完成: {width}x{height}",
                                           {{QStringLiteral("width"), result.width.value_or(0)},
                                            {QStringLiteral("height"), result.height.value_or(0)}})});
              }),
          this))
{
    setObjectName(QStringLiteral("image_crop_page"));
    frame_ = fillToolPage(this, {.title = t("image_tools.crop.title", "裁剪图片"),
                                 .subtitle = t("image_tools.crop.subtitle", "拖动选框裁剪图片区域"),
                                 .glyph = QStringLiteral("crop"),
                                 .onBack = std::move(onBack)});
    rebuildContent();
    rebuildPanel();
    rebuildBottomBar();
}

void ImageCropPage::rebuildContent()
{
    frame_.clearContent();
    area_ = nullptr;
    QWidget* content = nullptr;
    if (!state_.imagePath) {
        content = ToolFileInput::forOneFile(
            kit::imageInputOptions(kit::oneImageZoneParams(t("image_tools.crop.select_image", "选择需要裁剪的图片"),
                                                           kit::oneImageFormats(),
                                                           QStringLiteral("crop"), [this] { launchGuarded(selectFile()); }),
                                   feedback_),
            [this](const QString& path) { launchGuarded(loadImage(path)); });
    } else {
        content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
        column->addLayout(kit::fileNameBar({.name = state_.imageName.value_or(QString()),
                                            .nameKey = QStringLiteral("crop_file_name"),
                                            .buttonGlyph = QStringLiteral("refresh"),
                                            .buttonTooltip = t("image_tools.crop.reset_crop", "重置裁剪区域"),
                                            .buttonKey = QStringLiteral("crop_reset"),
                                            .onButton = [this] { resetCrop(); }}));
        area_ = new CropArea([this](const CropRect& rect) { cropRectChanged(rect); });
        area_->setRect(state_.cropRect);
        area_->setAspectRatio(state_.aspectRatio);
        if (!source_.image().isNull()) {
            area_->setImage(source_.image(), state_.imageWidth, state_.imageHeight);
        }
        column->addWidget(area_, 1);
    }
    frame_.showContent(content);
}

void ImageCropPage::syncCropCard()
{
    if (!cropCard_) {
        return;
    }
    const CropRect& r = state_.cropRect;
    const int w = state_.imageWidth;
    const int h = state_.imageHeight;
    cropCard_->setRows({{t("image_tools.crop.size", "尺寸"),
                         QStringLiteral("%1 × %2").arg(std::lround(r.width() * w)).arg(std::lround(r.height() * h))},
                        {t("image_tools.crop.position", "位置"),
                         QStringLiteral("(%1, %2)").arg(std::lround(r.left * w)).arg(std::lround(r.top * h))}});
}

void ImageCropPage::rebuildPanel()
{
    frame_.clearPanel();
    const ImageCropPageState& s = state_;
    auto* cards = new QWidget;
    auto* cardColumn = columnLayout(cards, {0, 0, 0, 0}, 12);
    cardColumn->addWidget(new InfoCard(t("image_tools.crop.original_image", "原始图片"),
                                       {{t("image_tools.crop.file", "文件"), s.imageName.value_or(QString())},
                                        {t("image_tools.crop.size", "尺寸"),
                                         QStringLiteral("%1 × %2").arg(s.imageWidth).arg(s.imageHeight)}},
                                       QStringLiteral("crop_original_card")));
    cropCard_ = new InfoCard(t("image_tools.crop.crop_area", "裁剪区域"), {}, QStringLiteral("crop_area_card"));
    cardColumn->addWidget(cropCard_);
    syncCropCard();

    auto* ratios = new QWidget;
    auto* ratioColumn = columnLayout(ratios, {0, 0, 0, 0}, 8);
    ratioColumn->addWidget(editorChipsHeading(t("image_tools.crop.aspect_ratio", "宽高比")));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Ratio& ratio : kRatios) {
        const QString id = QString::fromLatin1(ratio.id);
        const QString label = id == QLatin1String("free") ? t("image_tools.crop.free", "自由") : id;
        QPushButton* chip = appButton(ButtonVariant::filterChip, label, QStringLiteral("crop_ratio_") + id);
        chip->setCheckable(true);
        chip->setChecked(s.aspectRatioId == id);
        connect(chip, &QPushButton::clicked, this, [this, id] { setAspectRatio(id); });
        flow->addWidget(chip);
    }
    ratioColumn->addWidget(chips);

    auto* quality = editorQualitySlider(t("image_tools.crop.output_quality", "输出质量"), s.quality,
                                        [this](int value) { state_.quality = value; }, QStringLiteral("crop_quality"));
    auto* output = editorOutputSetting(
        source_, s.outputLocation, s.outputDirectory,
        [this](const QString& location) {
            state_.outputLocation = location;
            rebuildPanel();
        },
        [this](const QString& folder) { chooseOutputDir(folder); }, t("image_tools.crop.select_dir", "选择目录"),
        QStringLiteral("crop"));
    frame_.showPanel(new ToolSettingsPanel(t("image_tools.crop.settings", "裁剪设置"), {cards, ratios, quality, output}));
}

void ImageCropPage::rebuildBottomBar()
{
    if (!state_.imagePath) {
        frame_.frame->setBottomBar(nullptr);
        return;
    }
    run_->setReady(state_.decoded);
    frame_.frame->setBottomBar(
        new ToolRunBar(withCancelButton(ToolRunBar::Docked{.key = QStringLiteral("crop_save"), .run = run_}, [this] { clearImage(); })));
}

void ImageCropPage::cropRectChanged(const CropRect& rect)
{
    state_.cropRect = rect;
    syncCropCard();
}

void ImageCropPage::setAspectRatio(const QString& id)
{
    state_.aspectRatioId = id;
    state_.aspectRatio = ratioFor(id);
    if (state_.aspectRatio) {
        state_.cropRect = fromNormalized(ImageCropService::applyAspectRatio(
            state_.imageWidth, state_.imageHeight, toNormalized(state_.cropRect), *state_.aspectRatio));
    }
    if (area_) {
        area_->setAspectRatio(state_.aspectRatio);
        area_->setRect(state_.cropRect);
    }
    rebuildPanel();
}

void ImageCropPage::resetCrop()
{
    state_.cropRect = CropRect{};
    state_.aspectRatioId = QStringLiteral("free");
    state_.aspectRatio.reset();
    if (area_) {
        area_->setAspectRatio(std::nullopt);
        area_->setRect(state_.cropRect);
    }
    rebuildPanel();
}

void ImageCropPage::clearImage()
{
    source_.drop();
    state_.imagePath.reset();
    state_.decoded = false;
    rebuildContent();
    rebuildBottomBar();
}

QCoro::Task<void> ImageCropPage::selectFile()
{
    return source_.pick(kit::oneImageFormats().extensions(), [this](QString path) { return loadImage(std::move(path)); });
}

QCoro::Task<void> ImageCropPage::loadImage(QString path)
{
    source_.drop();
    state_.imagePath = path;
    state_.imageName = imageFileNameOf(path);
    state_.decoded = false;
    rebuildContent();
    rebuildBottomBar();
    return source_.loadDecodable(
        path,
        [this](const QImage& image) {
            state_.imageWidth = image.width();
            state_.imageHeight = image.height();
            state_.decoded = true;
            if (area_) {
                area_->setImage(image, state_.imageWidth, state_.imageHeight);
            }
            resetCrop();
            rebuildBottomBar();
        },
        [this] { clearImage(); });
}

void ImageCropPage::chooseOutputDir(const QString& folder)
{
    state_.outputDirectory = folder;
    rebuildPanel();
}

std::optional<ToolRunJob<ImageCropResult>> ImageCropPage::prepareRun()
{
    if (!state_.imagePath || !state_.decoded) {
        return std::nullopt;
    }
    const CropRect r = state_.cropRect;
    return source_.job<ImageCropResult>(
        state_.outputLocation, state_.outputDirectory, [this](const QString& folder) { chooseOutputDir(folder); },
        [input = *state_.imagePath, location = state_.outputLocation, folder = state_.outputDirectory, quality = state_.quality,
         rect = NormalizedCropRect{r.left, r.top, r.width(), r.height()}](const QString& chosen) {
            const QString output =
                suffixedOutputPath(input, QStringLiteral("_cropped"), outputFolderFor(location, chosen.isEmpty() ? folder : chosen, input));
            return ImageCropService::instance().crop(input, output, quality, rect);
        });
}

}  // namespace tolvane
