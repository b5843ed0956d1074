/*
 * Collects the settings for one of three watermark kinds, text, image or a second video laid over
 * the first, and turns them into a single transcode call. The kind in type_ decides which settings
 * are shown, what a run still needs, the accent colour and which service operation is used. Text,
 * size and position changes go straight to the preview, while choosing a kind or a file goes
 * through refresh for the widgets bound to updates().
 */
#include "features/video/presentation/pages/video_watermark/video_watermark_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_choice_chips.h"

#include "core/platform/file_picker/file_picker.h"
#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tolvane {

using namespace video_text;

VideoWatermarkPage::VideoWatermarkPage(VideoToolContext context, QString initialType, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service), type_(std::move(initialType))
{
    const VideoToolTexts texts{t("video_tools.watermark.title", "添加水印"),
                               t("video_tools.watermark.description", "为视频添加文字、图片或画中画水印，保护版权或增加品牌标识。"),
                               QStringLiteral("branding_watermark"), t("video_tools.watermark.action", "添加水印"),
                               QStringLiteral("branding_watermark"), t("video_tools.watermark.select_video", "选择要添加水印的视频")};
    VideoRunWords words;
    words.completeTitle = {"video_tools.feedback.watermark_complete_title", "水印添加成功"};
    words.failed = {"video_tools.feedback.watermark_failed", "水印失败: {error}"};
    // The accent comes from type_ and not from initialType, which has already been moved from. It
    // fits the first kind only; setWatermarkType recolours the button later.
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_watermark"), texts, accentFor(type_), words, context.onBack);
    tool.check = facts_.check(service_);
    tool.taken = [this](const QString& path) { facts_.take(path); };
    // A chosen video is not enough to start: the current kind also needs its own text, image or
    // second video.
    tool.ready = [this] { return hasWatermark(); };
    tool.body = videoBlocks({.facts = &facts_,
                             .texts = texts,
                             .preview = [this](QWidget* selector) { return withPreview(selector); },
                             .settings = [this] { return buildSettings(); },
                             .update = [this] { updatePreview(); }});
    tool.wantedOutput = [](const QString& input, const QString&) { return suffixedOutputPath(input, QStringLiteral("_watermarked")); };
    tool.call = [this](const QString&) { return watermarkCall(); };
    declare(std::move(tool));
}

// A value other than image and video gets the text kind's colour, so there is an accent for each
// input.
ColorFn VideoWatermarkPage::accentFor(const QString& type)
{
    if (type == u"image") {
        return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
    }
    if (type == u"video") {
        return schemeColorOf(&ColorScheme::secondary);
    }
    return tertiaryOrSecondary;
}

// Leaves the text, both chosen files and the position as they are, so going back to a kind finds
// its settings again.
void VideoWatermarkPage::setWatermarkType(const QString& type)
{
    type_ = type;
    videoProcessButton(*this)->setColor(accentFor(type_));
    refresh();
}

// Runs on each edit of the text field. Readiness is worked out again here because refresh is not
// called: for the text kind, clearing the field makes the run not ready.
void VideoWatermarkPage::setText(const QString& text)
{
    text_ = text;
    // The field being typed in stays: only the start follows.
    run().setReady(chosenFile() && hasWatermark());
    updatePreview();
}

// Neither the size nor the position affects hasWatermark, so updating the preview is enough here
// and in setPosition.
void VideoWatermarkPage::setFontSize(double size)
{
    fontSize_ = size;
    updatePreview();
}

void VideoWatermarkPage::setPosition(int x, int y)
{
    x_ = x;
    y_ = y;
    updatePreview();
}

// Copies the current settings into the preview's marker. Until withPreview has made the box there
// is nothing to update and the call does nothing; withPreview calls again once the box exists.
void VideoWatermarkPage::updatePreview()
{
    if (!preview_) {
        return;
    }
    // The sample word stands in for an empty text in the preview only. text_ itself stays empty,
    // so hasWatermark still answers false for the text kind.
    const QString shown = text_.isEmpty() ? t("video_tools.watermark.default_text", "水印文字") : text_;
    preview_->setMarker({.kind = type_, .text = shown, .fontSize = fontSize_, .x = x_, .y = y_});
}

QWidget* VideoWatermarkPage::withPreview(QWidget* selector)
{
    const PreviewPanelLook look{.gap = 24, .padding = 20, .spacing = 16};
    QWidget* box = selectorAbovePreview(selector, t("video_tools.watermark.preview", "水印预览"), look, [this](QVBoxLayout& inner) {
        preview_ = new WatermarkPreviewBox({});
        preview_->setObjectName(QStringLiteral("video_watermark_preview"));
        inner.addWidget(preview_);
    });
    // The box is created with an empty marker, so this call has to follow; without it, settings
    // made earlier would not appear until the next change.
    updatePreview();
    return box;
}

// Stores the path in image_ and refreshes, after which hasWatermark answers true for the image
// kind and the attachment box can show the choice. The extensions are passed to the picker; the
// file's content is not examined here.
QCoro::Task<void> VideoWatermarkPage::pickImage()
{
    return pickFileInto(picker(), this,
                        {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                         QStringLiteral("webp")},
                        [this](const QString& path) {
                            image_ = path;
                            refresh();
                        });
}

QCoro::Task<void> VideoWatermarkPage::pickPipVideo()
{
    return pickFileInto(picker(), this,
                        {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("mov")},
                        [this](const QString& path) {
                            pip_ = path;
                            refresh();
                        });
}

// Looks only at the input that belongs to the current kind: with type_ image and a text already
// typed, the answer is false until an image is chosen. A type outside the three is never ready.
bool VideoWatermarkPage::hasWatermark() const
{
    if (type_ == u"text") {
        return !text_.isEmpty();
    }
    if (type_ == u"image") {
        return image_.has_value();
    }
    if (type_ == u"video") {
        return pip_.has_value();
    }
    return false;
}

// Copies the settings into the lambda, so later edits do not reach a call already made. The
// service is held by reference and must outlive the run. The font size is cut to a whole number:
// 24.7 would be sent as 24.
std::optional<OneFileCall> VideoWatermarkPage::watermarkCall() const
{
    return [&service = service_, type = type_, text = text_, fontSize = int(fontSize_), image = image_.value_or(QString()),
            pip = pip_.value_or(QString()), x = x_, y = y_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // Lives in the coroutine frame, so it still exists while the call made through it is
        // awaited.
        VideoGrpcServiceOps ops(service);
        if (type == u"image") {
            auto call = ops.transcodeImageWatermark(input, run.output(), image, x, y);
            co_return videoReplyOf(co_await std::move(call));
        }
        if (type == u"video") {
            auto call = ops.transcodePip(input, run.output(), pip, x, y);
            co_return videoReplyOf(co_await std::move(call));
        }
        // Text is the remaining case after image and video, and the only one of the three
        // operations that is given a font size.
        auto call = ops.transcodeTextWatermark(input, run.output(), text, x, y, fontSize);
        co_return videoReplyOf(co_await std::move(call));
    };
}

// chosen must be a page member or something else that outlives the box, because the bindings below
// capture it by reference and read it again later. The titleKey and title pointers are kept as
// well, so string literals suit them. key names the box, and the button gets the same name with
// "_button" added.
QWidget* VideoWatermarkPage::buildAttachmentBox(const std::optional<QString>& chosen, const char* titleKey, const char* title,
                                                const char* hintKey, const char* hint, const QString& glyph,
                                                std::function<void()> onPick, const QString& key)
{
    auto* box = new TintedBox(
        [](const ThemeData& th) {
            return TintedBox::Look{th.colorScheme.surfaceContainerLow, {th.colorScheme.outlineVariant, 1}, 12};
        });
    box->setObjectName(key);
    auto* row = rowLayout(box, {12, 12, 12, 12}, 12);
    row->addWidget(glyphLabel(glyph, 32, onSurfaceVariant()));
    // The file's name once one is chosen, else what to choose.
    auto* texts = new QVBoxLayout;
    ElidedLabel* name = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
    bindText(name, updates(), [&chosen] { return chosen.value_or(QString()); });
    texts->addWidget(name);
    QLabel* titleLine = themedLabel(t(titleKey, title), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
    texts->addWidget(titleLine);
    QLabel* hintLine = themedLabel(t(hintKey, hint), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    texts->addWidget(hintLine);
    row->addLayout(texts, 1);
    // With a file chosen the name is shown and the two prompt lines are hidden; without one it is
    // the reverse.
    bindShown(name, updates(), [&chosen] { return chosen.has_value(); });
    bindShown(titleLine, updates(), [&chosen] { return !chosen; });
    bindShown(hintLine, updates(), [&chosen] { return !chosen; });
    QPushButton* pick = appButton(ButtonVariant::tonal, t(titleKey, title), key + QStringLiteral("_button"));
    // Once a file is chosen the button takes the text variant and offers a change; without one it
    // is tonal and carries the title.
    bindValue(pick, updates(), [&chosen] { return chosen.has_value(); }, [titleKey, title](QPushButton* button, bool has) {
        setButtonVariant(button, has ? ButtonVariant::text : ButtonVariant::tonal);
        setButtonLabel(button, has ? t("video_tools.common.change", "更改") : t(titleKey, title));
    });
    connect(pick, &QPushButton::clicked, this, std::move(onPick));
    row->addWidget(pick);
    return box;
}

// Builds the sections of all three kinds once and shows them by type_, so switching kinds keeps
// the widgets and what was entered in them. The position section has no such binding, as each kind
// uses the coordinates.
QWidget* VideoWatermarkPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    auto* kinds = new VideoSettingsSection(t("video_tools.watermark.type", "水印类型"), QStringLiteral("category"));
    kinds->add(videoChoiceChipRow({{"text", "video_tools.watermark.type_text", "文字", "text_fields"},
                                   {"image", "video_tools.watermark.type_image", "图片", "image"},
                                   {"video", "video_tools.watermark.type_pip", "画中画", "picture_in_picture"}},
                                  [this] { return type_; }, updates(), QStringLiteral("video_watermark_tab_"), this,
                                  [this](const QString& type) { setWatermarkType(type); }));
    column->addWidget(kinds);

    // Each kind's settings, those of the kind chosen shown.
    auto* imageSection = new VideoSettingsSection(t("video_tools.watermark.image_settings", "图片设置"), QStringLiteral("image"));
    // The member itself is passed, since the box goes on reading it. The pick is a coroutine and a
    // click handler cannot await it, so it is started through launchGuarded.
    imageSection->add(buildAttachmentBox(image_, "video_tools.watermark.select_image_file", "选择水印图片",
                                         "video_tools.watermark.image_format_hint", "支持 PNG, JPG 格式",
                                         QStringLiteral("add_photo_alternate"), [this] { launchGuarded(pickImage()); },
                                         QStringLiteral("video_watermark_image")));
    column->addWidget(imageSection);
    bindShown(imageSection, updates(), [this] { return type_ == u"image"; });
    auto* pipSection = new VideoSettingsSection(t("video_tools.watermark.pip_settings", "画中画设置"), QStringLiteral("picture_in_picture"));
    pipSection->add(buildAttachmentBox(pip_, "video_tools.watermark.select_pip_video", "选择画中画视频",
                                       "video_tools.watermark.pip_hint", "选择要叠加显示的视频", QStringLiteral("video_library"),
                                       [this] { launchGuarded(pickPipVideo()); }, QStringLiteral("video_watermark_pip")));
    column->addWidget(pipSection);
    bindShown(pipSection, updates(), [this] { return type_ == u"video"; });
    auto* textSection = new VideoSettingsSection(t("video_tools.watermark.text_settings", "文字设置"), QStringLiteral("text_format"));
    auto* field = new ThemedTextField(t("video_tools.watermark.text_label", "水印文字"), QStringLiteral("video_watermark_text"));
    // Filled in before the connection below, so putting the stored text back does not count as an
    // edit.
    field->lineEdit()->setText(text_);
    field->lineEdit()->setPlaceholderText(t("video_tools.watermark.text_hint", "输入水印内容"));
    connect(field->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { setText(text); });
    textSection->add(field);
    auto* sizeLabel = themedLabel(withArg("video_tools.watermark.font_size_value", "字号: {size}", "size", QString::number(int(fontSize_))),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    textSection->add(sizeLabel);
    auto* size = new QSlider(Qt::Horizontal);
    size->setObjectName(QStringLiteral("video_watermark_font_size"));
    size->setRange(12, 72);
    // The same order as for the text field: range and value first, connection last, so setting up
    // the slider does not write the size back.
    size->setValue(int(fontSize_));
    speakSlider(size, t("video_tools.watermark.font_size", "字号"), {.text = [size] { return QString::number(size->value()); }});
    // The label is written here because setFontSize updates only the preview.
    connect(size, &QSlider::valueChanged, this, [this, sizeLabel](int value) {
        setFontSize(value);
        sizeLabel->setText(withArg("video_tools.watermark.font_size_value", "字号: {size}", "size", QString::number(value)));
    });
    textSection->add(size);
    column->addWidget(textSection);
    // Shown by exclusion, in line with accentFor and watermarkCall, which also treat text as the
    // remaining case.
    bindShown(textSection, updates(), [this] { return type_ != u"image" && type_ != u"video"; });

    auto* position = new VideoSettingsSection(t("video_tools.watermark.position", "水印坐标"), QStringLiteral("grid_on"));
    for (int axis = 0; axis < 2; ++axis) {
        const int value = axis == 0 ? x_ : y_;
        const QString name = axis == 0 ? QStringLiteral("X: ") : QStringLiteral("Y: ");
        auto* label = themedLabel(name + QString::number(value) + QStringLiteral(" px"), styleLook(&TextTheme::bodySmall, onSurface()));
        position->add(label);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(axis == 0 ? QStringLiteral("video_watermark_x") : QStringLiteral("video_watermark_y"));
        // The slider counts steps of five pixels, so 0 to 20 covers 0 to 100 px. A stored 40 puts
        // it at 8, and moving it to 9 sets 45.
        slider->setRange(0, 20);
        slider->setValue(value / 5);
        // Read in pixels, as the label above shows it, not in steps of five.
        speakSlider(slider,
                    axis == 0 ? t("video_tools.watermark.position_x", "水平位置") : t("video_tools.watermark.position_y", "垂直位置"),
                    {.min = 0, .max = 100, .text = [slider] { return QString::number(slider->value() * 5) + QStringLiteral(" px"); }});
        connect(slider, &QSlider::valueChanged, this, [this, axis, label, name](int steps) {
            const int v = steps * 5;
            // The other coordinate is read from the page at the time of the move, so changing one
            // axis keeps the latest value of the other.
            if (axis == 0) {
                setPosition(v, y_);
            } else {
                setPosition(x_, v);
            }
            label->setText(name + QString::number(v) + QStringLiteral(" px"));
        });
        position->add(slider);
    }
    column->addWidget(position);
    return panel;
}

}  // namespace tolvane
