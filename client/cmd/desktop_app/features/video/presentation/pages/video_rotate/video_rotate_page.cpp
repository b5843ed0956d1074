/*
 * Declares the rotate and flip tool to the one-file page it is built on and keeps its three
 * choices: the angle and the two mirrors. A control calls a setter, the setter stores the value
 * and calls refresh, and the bound widgets read the fields again through updates(). The same
 * fields decide whether the run is ready, what the output is called and what the service is asked
 * to do. The controls are therefore never the source of the values, only a view of them.
 */
#include "features/video/presentation/pages/video_rotate/video_rotate_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_choice_chips.h"

#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/i18n/joined_text.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace tolvane {

using namespace video_text;

// The initial mirrors let a caller open the page with a flip already chosen, in which case the
// tool counts as ready without a further choice. The callbacks set on the tool read the fields
// when they are called, not now.
VideoRotatePage::VideoRotatePage(VideoToolContext context, bool initialFlipHorizontal, bool initialFlipVertical,
                                 QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_([](const ThemeData& theme) { return statusVisualOf(theme).info; }), flipHorizontal_(initialFlipHorizontal),
      flipVertical_(initialFlipVertical)
{
    const VideoToolTexts texts{t("video_tools.rotate.title", "旋转与翻转"),
                               t("video_tools.rotate.description", "旋转视频角度或镜像翻转画面，适合修正手机拍摄的方向问题。"),
                               QStringLiteral("rotate_right"), t("video_tools.rotate.start", "开始处理"),
                               QStringLiteral("rotate_90_degrees_ccw"), t("video_tools.rotate.select_video", "选择要旋转的视频")};
    VideoRunWords words;
    words.completeTitle = {"video_tools.feedback.rotate_complete_title", "旋转/翻转完成"};
    words.failed = {"video_tools.feedback.process_failed", "处理失败: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_rotate"), texts, accent_, words, context.onBack);
    tool.check = facts_.check(service_);
    tool.taken = [this](const QString& path) { facts_.take(path); };
    // With no turn and no mirror there is nothing to do.
    tool.ready = [this] { return rotation_ != 0 || flipHorizontal_ || flipVertical_; };
    // The preview and the settings are passed as functions, so the blocks call them when they
    // build the body.
    tool.body = videoBlocks({.facts = &facts_,
                             .texts = texts,
                             .preview = [this](QWidget* selector) { return withPreview(selector); },
                             .settings = [this] { return buildSettings(); }});
    // The name depends on the chosen turn and mirrors as well as on the input, so it is worked out
    // from the fields on each call.
    tool.wantedOutput = [this](const QString& input, const QString&) {
        return video_tools::rotateOutputPath(input, rotation_, flipHorizontal_, flipVertical_);
    };
    tool.call = [this](const QString&) { return rotateCall(); };
    // Comes last because it moves the filled tool away; a callback set after it would be lost.
    declare(std::move(tool));
}

// Takes the angle as given, without a range check. The tiles pass 0, 90, 180 or 270, and the
// preview treats only 90 and 270 as quarter turns, so other callers should keep to these.
void VideoRotatePage::setRotation(int angle)
{
    rotation_ = angle;
    refresh();
}

void VideoRotatePage::setFlipHorizontal(bool on)
{
    flipHorizontal_ = on;
    refresh();
}

void VideoRotatePage::setFlipVertical(bool on)
{
    flipVertical_ = on;
    refresh();
}

// Joins the active parts in a fixed order: turn, horizontal, vertical. An angle of 90 with the
// horizontal mirror reads "旋转 90° + 水平翻转" in the default texts; with nothing chosen the text says
// so instead of being empty.
QString VideoRotatePage::transformDescription() const
{
    QStringList parts;
    if (rotation_ != 0) {
        parts.append(withArg("video_tools.rotate.rotation_value", "旋转 {angle}°", "angle", QString::number(rotation_)));
    }
    if (flipHorizontal_) {
        parts.append(t("video_tools.rotate.flip_horizontal", "水平翻转"));
    }
    if (flipVertical_) {
        parts.append(t("video_tools.rotate.flip_vertical", "垂直翻转"));
    }
    return parts.isEmpty() ? t("video_tools.rotate.no_transform", "无变换") : joinedParts(parts, QStringLiteral(" + "));
}

// Always returns a call. Whether there is anything to do is settled by the tool's ready test, not
// here.
std::optional<OneFileCall> VideoRotatePage::rotateCall() const
{
    // Copies the three choices, so changing a control while the run is going doesn't alter the
    // request. The service is held by reference and must outlive the run.
    return [&service = service_, rotation = rotation_, horizontal = flipHorizontal_,
            vertical = flipVertical_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // The output comes from the run, which has settled the final path. The captured values are
        // all used before the co_await, so nothing is read from the closure while the reply is
        // awaited.
        auto call = VideoGrpcServiceOps(service).transcodeRotateFlip(input, run.output(), rotation, horizontal, vertical);
        co_return videoReplyOf(co_await std::move(call));
    };
}

QWidget* VideoRotatePage::withPreview(QWidget* selector)
{
    const PreviewPanelLook look{.gap = 24, .padding = 20, .spacing = 16};
    return selectorAbovePreview(selector, t("video_tools.rotate.preview", "变换预览"), look, [this](QVBoxLayout& inner) {
        // A local copy, so that the pill's colour function can capture the accent by value and not
        // depend on the page.
        const ColorFn accent = accent_;
        inner.addSpacing(4);
        auto* preview = new VideoTransformPreview(accent, rotation_, flipHorizontal_, flipVertical_);
        // The three values are watched as one tuple, so a change to any of them redraws the frame
        // with a consistent set. The frame is updated in place and not built again.
        bindValue(preview, updates(), [this] { return std::tuple(rotation_, flipHorizontal_, flipVertical_); },
                  [](VideoTransformPreview* shown, const std::tuple<int, bool, bool>& turn) {
                      const auto& [rotation, horizontal, vertical] = turn;
                      shown->setTransform(rotation, horizontal, vertical);
                  });
        inner.addWidget(preview);
        auto* pill = new TintedBox([accent](const ThemeData& theme) { return withAlpha(accent(theme), 0.1); }, 20);
        auto* pillRow = rowLayout(pill, {16, 8, 16, 8});
        // Starts empty because bindText supplies the text, now and after each refresh.
        QLabel* description = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, accent, 1.0, 600),
                                          QStringLiteral("video_rotate_description"));
        description->setAlignment(Qt::AlignCenter);
        bindText(description, updates(), [this] { return transformDescription(); });
        pillRow->addWidget(description);
        inner.addWidget(pill, 0, Qt::AlignHCenter);
    });
}

QWidget* VideoRotatePage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    auto* angles = new VideoSettingsSection(t("video_tools.rotate.rotation_angle", "旋转角度"), QStringLiteral("rotate_right"));
    auto* row = new QWidget;
    auto* tiles = rowLayout(row, {0, 0, 0, 0}, 8);
    // 0 is a choice like the others: it takes back a turn, and with no mirror set the tool is then
    // not ready.
    for (int angle : {0, 90, 180, 270}) {
        auto* tile = videoChoiceChip(QString::number(angle) + QStringLiteral("°"), QStringLiteral("video_rotate_") + QString::number(angle),
                                     false);
        setButtonGlyph(tile, QStringLiteral("screen_rotation"));
        connect(tile, &QPushButton::clicked, this, [this, angle] { setRotation(angle); });
        // The tile shows whether its angle is the stored one. Since all four compare with the same
        // field, at most one is checked, and no button group is needed.
        bindChecked(tile, updates(), [this, angle] { return rotation_ == angle; });
        tiles->addWidget(tile, 1);
    }
    angles->add(row);
    column->addWidget(angles);

    auto* mirrors = new VideoSettingsSection(t("video_tools.rotate.mirror_flip", "镜像翻转"), QStringLiteral("flip"));
    // Both mirror rows come from this table. Each entry names the field its switch shows and the
    // setter it calls, so the two must belong to the same mirror.
    const struct {
        const char* glyph;
        const char* titleKey;
        const char* title;
        const char* descKey;
        const char* desc;
        const bool* on;
        void (VideoRotatePage::*set)(bool);
        const char* id;
    } options[] = {
        {"swap_horiz", "video_tools.rotate.flip_horizontal", "水平翻转", "video_tools.rotate.flip_horizontal_desc", "左右镜像翻转画面",
         &flipHorizontal_, &VideoRotatePage::setFlipHorizontal, "horizontal"},
        {"swap_vert", "video_tools.rotate.flip_vertical", "垂直翻转", "video_tools.rotate.flip_vertical_desc", "上下镜像翻转画面",
         &flipVertical_, &VideoRotatePage::setFlipVertical, "vertical"},
    };
    for (const auto& option : options) {
        auto* card = new QWidget;
        auto* line = rowLayout(card, {0, 0, 0, 0}, 16);
        line->addWidget(glyphLabel(QString::fromLatin1(option.glyph), 22, onSurfaceVariant()));
        auto* texts = new QVBoxLayout;
        const QString title = t(option.titleKey, option.title);
        const QString description = t(option.descKey, option.desc);
        texts->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        texts->addWidget(themedElidedLabel(description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        line->addLayout(texts, 1);
        auto* toggle = new AppSwitch;
        toggle->setObjectName(QStringLiteral("video_flip_") + QString::fromLatin1(option.id));
        // Read as the row beside it reads.
        toggle->setAccessibleName(title);
        toggle->setAccessibleDescription(description);
        // The pointer to the field is captured, not its value, so each refresh reads the present
        // state. It points into the page and is good for as long as the page lives.
        bindChecked(toggle, updates(), [on = option.on] { return *on; });
        // Copied out because the table is local and gone once this function returns, while the
        // handler lives on.
        auto set = option.set;
        // toggled also fires when code changes the switch, for instance on a refresh. The setter
        // then stores the value the field already has, and as Qt sends the signal only on a real
        // change, the round ends there.
        connect(toggle, &QAbstractButton::toggled, this, [this, set](bool on) { (this->*set)(on); });
        line->addWidget(toggle);
        mirrors->add(card);
    }
    column->addWidget(mirrors);
    return panel;
}

}  // namespace tolvane
