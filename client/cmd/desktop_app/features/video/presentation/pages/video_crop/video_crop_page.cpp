/*
 * Lets the user pick a crop rectangle for one video and sends it off as a transcode call. The
 * constructor describes the tool to the base page through callbacks, and rect_ with ratio_ is the
 * state they share. Chips and typed fields change that state and call refresh(), after which the
 * bindings on updates() bring the preview, caption, fields and output size in line. The rectangle
 * is kept in frame pixels, so it goes into the call without conversion.
 */
#include "features/video/presentation/pages/video_crop/video_crop_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_choice_chips.h"

#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/labels/format_utils.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <tuple>

namespace tolvane {

using namespace video_text;
using video_tools::CropField;

namespace {

std::optional<QString> resolutionRefusal(const VideoMetadata& metadata)
{
    // take() dereferences both sizes without testing them, so a file that lacks either one has to
    // be refused here.
    if (!metadata.width || !metadata.height) {
        return t("video_tools.feedback.resolution_unavailable_connect_agent", "无法读取视频分辨率，请确认本地处理服务可用后重试");
    }
    return std::nullopt;
}

}  // namespace

VideoCropPage::VideoCropPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_(tertiaryOrSecondary)
{
    const VideoToolTexts texts{t("video_tools.crop.title", "裁剪画面"),
                               t("video_tools.crop.description", "调整视频画面的可见区域，支持多种预设比例或自定义尺寸。"),
                               QStringLiteral("crop"), t("video_tools.crop.start", "开始裁剪"), QStringLiteral("crop_free"),
                               t("video_tools.crop.select_video", "选择要裁剪的视频")};
    VideoRunWords words;
    words.completeTitle = {"video_tools.feedback.crop_complete_title", "画面裁剪完成"};
    words.failed = {"video_tools.feedback.crop_failed", "裁剪失败: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_crop"), texts, accent_, words, context.onBack);
    tool.check = facts_.check(service_, resolutionRefusal);
    // The full-frame rectangle has to be in place before the preview and the settings read it, and
    // this callback is where a newly taken file sets it.
    tool.taken = [this](const QString& path) { take(facts_.take(path)); };
    tool.body = videoBlocks({.facts = &facts_,
                             .texts = texts,
                             .preview = [this](QWidget* selector) { return withPreview(selector); },
                             .settings = [this] { return buildSettings(); }});
    // The folder argument is left unnamed and unused, as this page offers no output folder:
    // clip.mp4 becomes clip_cropped.mp4 beside the input.
    tool.wantedOutput = [](const QString& input, const QString&) { return suffixedOutputPath(input, QStringLiteral("_cropped")); };
    tool.call = [this](const QString&) { return cropCall(); };
    declare(std::move(tool));
}

void VideoCropPage::take(const VideoMetadata& metadata)
{
    width_ = *metadata.width;
    height_ = *metadata.height;
    // A new video starts uncropped. Keeping the old rectangle could place it outside a smaller
    // frame.
    rect_ = {0, 0, width_, height_};
}

void VideoCropPage::applyAspectRatio(const QString& ratio)
{
    // Both ratio_ and rect_ are set before refresh(), because the chips and the custom section
    // read the first while the preview, fields and texts read the second.
    ratio_ = ratio;
    rect_ = video_tools::videoCropParametersForRatio(rect_, height_, width_, ratio);
    refresh();
}

bool VideoCropPage::setCustomValue(CropField field, int value)
{
    // The value is tested together with the other three as they stand, so the order of typing
    // matters. With the full 1920×1080 frame selected, x = 100 is refused because 100 + 1920
    // passes the right edge; once the width is 1280 it is accepted.
    if (!video_tools::acceptsCropValue(rect_, width_, height_, field, value)) {
        return false;
    }
    switch (field) {
    case CropField::width: rect_.width = value; break;
    case CropField::height: rect_.height = value; break;
    case CropField::x: rect_.x = value; break;
    case CropField::y: rect_.y = value; break;
    }
    // In place: the field being typed in keeps its focus and its text.
    refresh();
    return true;
}

QString VideoCropPage::captionText() const
{
    // The caption gives sizes with two decimals, while outputSizeText() prints the same integers
    // plainly.
    const auto pair = [](int w, int h) { return formatFixed(w, 2) + QStringLiteral("×") + formatFixed(h, 2); };
    return tolvane::tr(QStringLiteral("video_tools.crop.preview_resolution"), QStringLiteral("原始: {original} → 裁剪后: {cropped}"),
                       {{QStringLiteral("original"), pair(width_, height_)}, {QStringLiteral("cropped"), pair(rect_.width, rect_.height)}});
}

QString VideoCropPage::outputSizeText() const
{
    return tolvane::tr(QStringLiteral("video_tools.crop.output_pixels"), QStringLiteral("{width} × {height} 像素"),
                       {{QStringLiteral("width"), QString::number(rect_.width)}, {QStringLiteral("height"), QString::number(rect_.height)}});
}

std::optional<OneFileCall> VideoCropPage::cropCall() const
{
    // The rectangle is copied when the call is built, so edits made during a run do not reach it.
    // The service is held by reference and must outlive the task. As the lambda is itself a
    // coroutine, it reads its captures through the closure, which therefore has to live until the
    // task ends; input and run are taken by value and live in the coroutine's frame.
    return [&service = service_, rect = rect_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto call = VideoGrpcServiceOps(service).transcodeCrop(input, run.output(), rect.x, rect.y, rect.width, rect.height);
        co_return videoReplyOf(co_await std::move(call));
    };
}

QWidget* VideoCropPage::withPreview(QWidget* selector)
{
    return selectorAbovePreview(selector, t("video_tools.crop.preview", "裁剪预览"), {.gap = 16, .padding = 16}, [this](QVBoxLayout& inner) {
        auto* preview = new CropPreviewFrame(width_, height_, rect_);
        // The layout's parent owns the widget. The QPointer turns null when it is deleted, so
        // callers of preview() have to expect null.
        preview_ = preview;
        // Frame size and rectangle travel as one value, so the preview is not drawn with one
        // video's size and another's rectangle.
        bindValue(preview, updates(), [this] { return std::tuple(width_, height_, rect_); },
                  [](CropPreviewFrame* shown, const std::tuple<int, int, video_tools::CropRect>& frame) {
                      const auto& [width, height, rect] = frame;
                      shown->setFrame(width, height, rect);
                  });
        inner.addWidget(preview);
        ElidedLabel* caption = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("video_crop_caption"));
        bindText(caption, updates(), [this] { return captionText(); });
        inner.addWidget(caption);
    });
}

QWidget* VideoCropPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    auto* ratios = new VideoSettingsSection(t("video_tools.crop.aspect_ratio", "宽高比"), QStringLiteral("aspect_ratio"));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    // The first string is the value stored in ratio_ and handed to the ratio calculation, not a
    // display text. "original" matches the initial ratio_, so that chip starts checked, and
    // "custom" is what shows the size fields below.
    const std::pair<const char*, const char*> presets[] = {
        {"original", "video_tools.crop.ratio_original"}, {"16:9", "video_tools.crop.ratio_wide"},
        {"4:3", "video_tools.crop.ratio_classic"},       {"1:1", "video_tools.crop.ratio_square"},
        {"9:16", "video_tools.crop.ratio_vertical"},     {"21:9", "video_tools.crop.ratio_ultrawide"},
        {"custom", "video_tools.crop.ratio_custom"},
    };
    for (const auto& [key, labelKey] : presets) {
        const QString ratio = QString::fromLatin1(key);
        auto* chip = videoChoiceChip(tolvane::tr(QString::fromLatin1(labelKey)),
                                     QStringLiteral("video_crop_ratio_") + QString(ratio).replace(u':', u'_'), false);
        connect(chip, &QPushButton::clicked, this, [this, ratio] { applyAspectRatio(ratio); });
        // The checked state follows ratio_ rather than the click, so choosing one chip clears the
        // one before without a button group.
        bindChecked(chip, updates(), [this, ratio] { return ratio_ == ratio; });
        flow->addWidget(chip);
    }
    ratios->add(chips);
    column->addWidget(ratios);

    // The custom size is shown for the custom ratio.
    {
        auto* custom = new VideoSettingsSection(t("video_tools.crop.custom_size", "自定义尺寸"), QStringLiteral("straighten"));
        // The value pointers aim into the member rect_ and are copied into bindings that outlive
        // this table. They stay valid because rect_ is assigned in place and lives as long as the
        // page.
        const struct {
            CropField field;
            const char* key;
            const char* label;
            const int* value;
            const char* id;
        } fields[] = {
            {CropField::width, "video_tools.crop.width", "宽度", &rect_.width, "width"},
            {CropField::height, "video_tools.crop.height", "高度", &rect_.height, "height"},
            {CropField::x, "video_tools.crop.x_offset", "X 偏移", &rect_.x, "x"},
            {CropField::y, "video_tools.crop.y_offset", "Y 偏移", &rect_.y, "y"},
        };
        QHBoxLayout* row = nullptr;
        int count = 0;
        for (const auto& f : fields) {
            // An even count opens a new row, which pairs width with height and then x with y.
            if (count % 2 == 0) {
                row = rowLayout(12);
                custom->body()->addLayout(row);
            }
            auto* input = new ThemedTextField(t(f.key, f.label), QStringLiteral("video_crop_") + QString::fromLatin1(f.id));
            // A field shows its value unless it holds it already, as typed.
            bindValue(input->lineEdit(), updates(), [value = f.value] { return *value; },
                      [](QLineEdit* shown, int value) { shown->setText(QString::number(value)); },
                      [](QLineEdit* shown) {
                          bool ok = false;
                          const int typed = shown->text().trimmed().toInt(&ok);
                          // Text such as "0640" reads as 640 and so counts as already holding that
                          // value, which leaves the typing alone. Text that is no number gives
                          // nothing to compare.
                          return ok ? std::optional(typed) : std::nullopt;
                      });
            const CropField field = f.field;
            // textEdited fires for the user's typing but not for setText(), so a binding that
            // fills the field does not come back here as a new entry. An unfinished or refused
            // number leaves rect_ at the last accepted value.
            connect(input->lineEdit(), &QLineEdit::textEdited, this, [this, field](const QString& text) {
                bool ok = false;
                const int value = text.trimmed().toInt(&ok);
                if (ok) {
                    setCustomValue(field, value);
                }
            });
            row->addWidget(input, 1);
            row->addWidget(themedLabel(QStringLiteral("px"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            ++count;
        }
        column->addWidget(custom);
        // The section is built once and merely hidden for the presets, so its fields keep
        // following rect_ and show the preset's numbers when custom is chosen.
        bindShown(custom, updates(), [this] { return ratio_ == u"custom"; });
    }

    // A local copy lets the tint function work without capturing the page.
    const ColorFn accent = accent_;
    auto* output = new TintedBox([accent](const ThemeData& theme) {
        QColor tint = accent(theme);
        // 25 of 255 is roughly a tenth of full opacity, enough for a tint behind the text.
        tint.setAlpha(25);
        return tint;
    }, 12);
    auto* outputColumn = columnLayout(output, {16, 12, 16, 12});
    outputColumn->addWidget(themedLabel(t("video_tools.crop.output_resolution", "输出分辨率"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    QLabel* outputSize = themedLabel(QString(), styleLook(&TextTheme::titleMedium, accent, 1.0, 700),
                                     QStringLiteral("video_crop_output"));
    bindText(outputSize, updates(), [this] { return outputSizeText(); });
    outputColumn->addWidget(outputSize);
    column->addWidget(output);
    return panel;
}

}  // namespace tolvane
