/*
 * Declares the crop tool to its base page and keeps one crop state that the drawing area, the info
 * cards, the ratio chips and the save call share. The rectangle is held as fractions of the image,
 * so pixel counts are worked out only where they are displayed. A chosen file is decoded through
 * the image source, which resets the crop and fills the area; drags come back through a callback,
 * while chips and reset change the state first and then push it into the area. The area exists
 * only while the work view does, so each use outside its building checks the pointer. A save works
 * on copies of the quality and rectangle taken when its call is made.
 */
#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"

#include "features/image_tools/local_tools/transform/image_crop_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"
#include "features/image_tools/presentation/pages/local_tools/crop/crop_area.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/file/output/output_name.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr QStringView kKey = u"image_crop";

struct Ratio {
    const char* id;
    double value;  // 0 for free
};
// The order here is the order of the chips, and every id but "free" is also the chip's label. The
// divisions are written with doubles because 4 / 3 in integers would give 1.
constexpr Ratio kRatios[] = {{"free", 0},        {"1:1", 1},          {"4:3", 4.0 / 3.0}, {"16:9", 16.0 / 9.0},
                             {"3:2", 3.0 / 2.0}, {"2:3", 2.0 / 3.0}, {"9:16", 9.0 / 16.0}};

}  // namespace

std::optional<double> ImageCropPage::ratioFor(const QString& id)
{
    for (const Ratio& ratio : kRatios) {
        // "free" does match its entry, but its 0 fails the second test and the loop runs out, so a
        // zero ratio never reaches the caller. "16:9" returns about 1.78.
        if (id == QLatin1String(ratio.id) && ratio.value > 0) {
            return ratio.value;
        }
    }
    return std::nullopt;
}

ImageCropPage::ImageCropPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                             std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), source_(this, feedback)
{
    // Done in the body, when source_, state_ and area_ are all constructed, because tool() passes
    // on fields of state_ and lambdas that hold this page.
    declare(tool(std::move(onBack)));
}

OneFileTool ImageCropPage::tool(std::function<void()> onBack)
{
    OneFileTool tool{
        .key = kKey.toString(),
        .extensions = kit::oneImageFormats().extensions(),
        .frame = oneImageFrame({.title = t("image_tools.crop.title", "裁剪图片"),
                                .subtitle = t("image_tools.crop.subtitle", "拖动选框裁剪图片区域"),
                                .glyph = QStringLiteral("crop"),
                                .onBack = std::move(onBack)}),
        .body = oneImageBody({.chooseText = t("image_tools.crop.select_image", "选择需要裁剪的图片"),
                              .inputGlyph = QStringLiteral("crop"),
                              .bar = [this] {
                                  return kit::FileNameBarParams{.nameKey = editorKey(kKey, u"file_name"),
                                                                .buttonGlyph = QStringLiteral("refresh"),
                                                                .buttonTooltip = t("image_tools.crop.reset_crop", "重置裁剪区域"),
                                                                .buttonKey = editorKey(kKey, u"reset"),
                                                                .onButton = [this] { resetCrop(); }};
                              },
                              .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                              .forgetWork = [this] { area_ = nullptr; },
                              .settingsTitle = t("image_tools.crop.settings", "裁剪设置"),
                              .sections = [this] { return sections(); },
                              .runBar = {.key = editorKey(kKey, u"save")}}),
        .runTexts = editorRunTexts(t("image_tools.crop.save_crop", "裁剪并保存"), QStringLiteral("crop")),
        .cancel = ToolRunCancel::none,
        .taken = [this](const QString& path) {
            // A new image drops the old rectangle and ratio, while quality and output folder stay
            // as chosen. The area may not be built yet when decoding ends; fillWork() then hands
            // it the image from source_ instead.
            source_.follow(*this, path, [this](const QImage& image) {
                state_.imageWidth = image.width();
                state_.imageHeight = image.height();
                resetCropState();
                if (area_) {
                    area_->setImage(image, state_.imageWidth, state_.imageHeight);
                }
            });
        },
        .cleared = [this] { source_.drop(); },
        .ready = [this] { return source_.decoded(); },
        .wantedOutput = [](const QString& input, const QString& folder) {
            // This is only the wanted path: call() writes to run.output(), not to a name it works
            // out itself.
            return ImageOutputEncoder::writtenPath(suffixedOutputPath(input, QStringLiteral("_cropped"), folder));
        },
        .call = [this](const QString&) { return call(); },
        .failureText = [](const QString& reason) {
            return t("image_tools.crop.failed", "裁剪失败: {error}", {{QStringLiteral("error"), exceptionText(reason)}});
        },
        .end = {.successFeedback = [](const OneFileReply& reply) { return savedToFileMessage(reply.written); },
                .successTitle = [](const OneFileReply& reply) {
                    // The placeholders {width} and {height} are filled from the facts that call()
                    // puts in its reply, so the names must stay the same in both places. A result
                    // of 800 by 600 ends the text with 800x600.
                    return t("image_tools.crop.complete", "裁剪完成: {width}x{height}", reply.facts);
                },
                .failureAsFeedback = true}};
    askCustomFolder(tool, *this, state_.outputLocation, state_.outputDirectory);
    return tool;
}

void ImageCropPage::fillWork(QVBoxLayout* column)
{
    // Each new area starts from the state, so a rebuilt work view shows the rectangle and ratio
    // already set. It has no parent until addWidget() puts it in the column's widget.
    area_ = new CropArea([this](const CropRect& rect) { cropRectChanged(rect); });
    area_->setRect(state_.cropRect);
    area_->setAspectRatio(state_.aspectRatio);
    // Without a decoded image the area stays empty here, and the callback given in tool() sets the
    // image once it is read.
    if (source_.decoded()) {
        area_->setImage(source_.image(), state_.imageWidth, state_.imageHeight);
    }
    column->addWidget(area_, 1);
}

QList<QWidget*> ImageCropPage::sections()
{
    auto* cards = new QWidget;
    auto* cardColumn = columnLayout(cards, {0, 0, 0, 0}, 12);
    auto* originalCard = new InfoCard(t("image_tools.crop.original_image", "原始图片"), {}, editorKey(kKey, u"original_card"));
    bindValue(originalCard, updates(), [this]() -> InfoCard::Rows {
        return {{t("image_tools.crop.file", "文件"), imageFileNameOf(chosenFile().value_or(QString()))},
                {t("image_tools.crop.size", "尺寸"), QStringLiteral("%1 × %2").arg(state_.imageWidth).arg(state_.imageHeight)}};
    }, &InfoCard::setRows);
    cardColumn->addWidget(originalCard);
    auto* cropCard = new InfoCard(t("image_tools.crop.crop_area", "裁剪区域"), {}, editorKey(kKey, u"area_card"));
    bindValue(cropCard, updates(), [this]() -> InfoCard::Rows {
        // Fractions become pixels for display only: on an image 1000 pixels wide, left 0.25 and
        // width 0.5 read as 250 and 500. Each number is rounded on its own, so position plus size
        // can differ by a pixel from the rounded far edge.
        const CropRect& r = state_.cropRect;
        const int w = state_.imageWidth;
        const int h = state_.imageHeight;
        return {{t("image_tools.crop.size", "尺寸"), QStringLiteral("%1 × %2").arg(std::lround(r.width() * w)).arg(std::lround(r.height() * h))},
                {t("image_tools.crop.position", "位置"), QStringLiteral("(%1, %2)").arg(std::lround(r.left * w)).arg(std::lround(r.top * h))}};
    }, &InfoCard::setRows);
    cardColumn->addWidget(cropCard);

    auto* ratios = new QWidget;
    auto* ratioColumn = columnLayout(ratios, {0, 0, 0, 0}, 8);
    ratioColumn->addWidget(editorChipsHeading(t("image_tools.crop.aspect_ratio", "宽高比")));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    for (const Ratio& ratio : kRatios) {
        const QString id = QString::fromLatin1(ratio.id);
        const QString label = id == QLatin1String("free") ? t("image_tools.crop.free", "自由") : id;
        QPushButton* chip = appButton(ButtonVariant::filterChip, label, editorKey(kKey, u"ratio", id));
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, id] { setAspectRatio(id); });
        // The check mark is read from the state rather than from the click, so a reset, which
        // clicks no chip, can bring the mark back to "free".
        bindChecked(chip, updates(), [this, id] { return state_.aspectRatioId == id; });
        flow->addWidget(chip);
    }
    ratioColumn->addWidget(chips);

    // The slider writes straight into the state without a refresh(); call() picks the value up
    // from there.
    auto* quality = editorQualitySlider(t("image_tools.crop.output_quality", "输出质量"), state_.quality,
                                        [this](int value) { state_.quality = value; }, editorKey(kKey, u"quality"));
    auto* output = editorOutputSetting(*this, state_.outputLocation, state_.outputDirectory,
                                       t("image_tools.crop.select_dir", "选择目录"), kKey.toString());
    return {cards, ratios, quality, output};
}

void ImageCropPage::cropRectChanged(const CropRect& rect)
{
    // The rectangle is not sent back to area_, since that is where it came from.
    state_.cropRect = rect;
    refresh();
}

void ImageCropPage::setAspectRatio(const QString& id)
{
    state_.aspectRatioId = id;
    state_.aspectRatio = ratioFor(id);
    if (state_.aspectRatio) {
        // The ratio is in pixels but the rectangle in fractions, so the image size is needed to
        // fit one to the other. On a 1600 by 900 image, a 1:1 crop of width 0.5 is 800 pixels wide
        // and so needs a height of 800 / 900, about 0.89. "free" skips this step and leaves the
        // rectangle as it is.
        state_.cropRect = fromNormalized(ImageCropService::applyAspectRatio(
            state_.imageWidth, state_.imageHeight, toNormalized(state_.cropRect), *state_.aspectRatio));
    }
    if (area_) {
        // Later drags must keep to the new ratio and start from the fitted rectangle, so the area
        // takes both.
        area_->setAspectRatio(state_.aspectRatio);
        area_->setRect(state_.cropRect);
    }
    refresh();
}

void ImageCropPage::resetCrop()
{
    // The refresh stays out of resetCropState() because a newly decoded image also calls that,
    // before the area has been given the picture.
    resetCropState();
    refresh();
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

std::optional<OneFileCall> ImageCropPage::call() const
{
    const CropRect r = state_.cropRect;
    // Quality and rectangle are copied into the closure, so moving the slider or the frame
    // afterwards does not change a call already made. The service takes a corner with a width and
    // height, hence width() and height() here.
    return [quality = state_.quality, rect = NormalizedCropRect{r.left, r.top, r.width(), r.height()}](
               QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // Captures of a coroutine lambda live in the closure, not in the coroutine's frame. Both
        // are therefore used before the first co_await, and after it only the local result is
        // read; keep it so when adding captures.
        auto cropping = ImageCropService::instance().crop(input, run.output(), quality, rect);
        const ImageCropResult result = co_await std::move(cropping);
        // A result without a size reports 0 for it.
        co_return editorReply(result, {{QStringLiteral("width"), result.width.value_or(0)},
                                       {QStringLiteral("height"), result.height.value_or(0)}});
    };
}

}  // namespace tolvane
