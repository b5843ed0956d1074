#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"

#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"
#include "features/image_tools/presentation/pages/local_tools/crop/crop_area.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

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
      editor_(this, feedback, std::move(picker)),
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
    editor_.setUp({.frame = {.title = t("image_tools.crop.title", "裁剪图片"),
                             .subtitle = t("image_tools.crop.subtitle", "拖动选框裁剪图片区域"),
                             .glyph = QStringLiteral("crop"),
                             .onBack = std::move(onBack)},
                   .chooseText = t("image_tools.crop.select_image", "选择需要裁剪的图片"),
                   .inputGlyph = QStringLiteral("crop"),
                   .bar = {.nameKey = QStringLiteral("crop_file_name"),
                           .buttonGlyph = QStringLiteral("refresh"),
                           .buttonTooltip = t("image_tools.crop.reset_crop", "重置裁剪区域"),
                           .buttonKey = QStringLiteral("crop_reset"),
                           .onButton = [this] { resetCrop(); }},
                   .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                   .forgetWork = [this] { area_ = nullptr; },
                   .settingsTitle = t("image_tools.crop.settings", "裁剪设置"),
                   .sections = [this] { return sections(); },
                   .runKey = QStringLiteral("crop_save"),
                   .onChosen =
                       [this](const QString& path) {
                           state_.imagePath = path;
                           state_.imageName = imageFileNameOf(path);
                           state_.decoded = false;
                       },
                   .onDecoded =
                       [this](const QImage& image) {
                           state_.imageWidth = image.width();
                           state_.imageHeight = image.height();
                           state_.decoded = true;
                           if (area_) {
                               area_->setImage(image, state_.imageWidth, state_.imageHeight);
                           }
                           resetCropState();
                       },
                   .onCleared =
                       [this] {
                           state_.imagePath.reset();
                           state_.decoded = false;
                       }},
                  *run_);
}

void ImageCropPage::fillWork(QVBoxLayout* column)
{
    area_ = new CropArea([this](const CropRect& rect) { cropRectChanged(rect); });
    area_->setRect(state_.cropRect);
    area_->setAspectRatio(state_.aspectRatio);
    if (!editor_.source().image().isNull()) {
        area_->setImage(editor_.source().image(), state_.imageWidth, state_.imageHeight);
    }
    column->addWidget(area_, 1);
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

QList<QWidget*> ImageCropPage::sections()
{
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
        editor_.source(), s.outputLocation, s.outputDirectory,
        [this](const QString& location) {
            state_.outputLocation = location;
            editor_.rebuildPanel();
        },
        [this](const QString& folder) { chooseOutputDir(folder); }, t("image_tools.crop.select_dir", "选择目录"),
        QStringLiteral("crop"));
    return {cards, ratios, quality, output};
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
    editor_.rebuildPanel();
}

void ImageCropPage::resetCrop()
{
    resetCropState();
    editor_.rebuildPanel();
}

void ImageCropPage::resetCropState()
{
    state_.cropRect = CropRect{};
    state_.aspectRatioId = QStringLiteral("free");
    state_.aspectRatio.reset();
    if (area_) {
        area_->setAspectRatio(std::nullopt);
        area_->setRect(state_.cropRect);
    }
}

void ImageCropPage::chooseOutputDir(const QString& folder)
{
    state_.outputDirectory = folder;
    editor_.rebuildPanel();
}

std::optional<ToolRunJob<ImageCropResult>> ImageCropPage::prepareRun()
{
    const CropRect r = state_.cropRect;
    return editor_.job<ImageCropResult>(
        state_.outputLocation, state_.outputDirectory, [this](const QString& folder) { chooseOutputDir(folder); },
        [quality = state_.quality, rect = NormalizedCropRect{r.left, r.top, r.width(), r.height()}](const QString& input,
                                                                                                  const QString& folder) {
            const QString output = suffixedOutputPath(input, QStringLiteral("_cropped"), folder);
            return ImageCropService::instance().crop(input, output, quality, rect);
        });
}

}  // namespace tolvane
