/*
 * Runs the rotate-and-flip page from one state struct. The constructor declares a tool description
 * whose callbacks build the widgets, take a file, decide whether a run may start and make the
 * call. Buttons, tiles and the angle list change state_ through a few setters that end in a
 * refresh, and the widgets are bound to read their values back from state_. A run works on its own
 * copy of the state, so edits made meanwhile don't reach it.
 */
#include "features/image_tools/presentation/pages/local_tools/rotate/image_rotate_page.h"

#include "features/image_tools/local_tools/transform/image_rotate_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "features/image_tools/presentation/pages/local_tools/common/run_messages.h"
#include "features/image_tools/presentation/pages/local_tools/rotate/rotate_preview.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/file/output/output_name.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace tolvane {

namespace {

// Root of the widget keys on this page as well as the tool's own key, so changing it renames them
// together.
constexpr QStringView kRotatePageKey = u"image_rotate";

QString yesNo(bool value)
{
    return value ? t("image_tools.common.yes", "是") : t("image_tools.common.no", "否");
}

}  // namespace

ImageRotatePage::ImageRotatePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), source_(this, feedback)
{
    // Declared in the body, once source_ and state_ exist, because the description's callbacks
    // reach both through this.
    declare(tool(std::move(onBack)));
}

// The callbacks capture this and read the members when they are called, not when the description
// is built. They rely on the page outliving them.
OneFileTool ImageRotatePage::tool(std::function<void()> onBack)
{
    OneFileTool tool{
        .key = kRotatePageKey.toString(),
        .extensions = kit::oneImageFormats().extensions(),
        .frame = oneImageFrame({.title = t("image_tools.rotate.title", "旋转与翻转"),
                                .subtitle = t("image_tools.rotate.subtitle", "按直角旋转或镜像翻转图片"),
                                .glyph = QStringLiteral("rotate_right"),
                                .onBack = std::move(onBack)}),
        .body = oneImageBody({.chooseText = t("image_tools.rotate.select_image", "选择需要旋转或翻转的图片"),
                              .inputGlyph = QStringLiteral("rotate_right"),
                              .bar = [this] {
                                  return kit::FileNameBarParams{.nameKey = editorKey(kRotatePageKey, u"file_name"),
                                                                .buttonGlyph = QStringLiteral("refresh"),
                                                                .buttonTooltip = t("image_tools.common.reset", "重置"),
                                                                .buttonKey = editorKey(kRotatePageKey, u"reset"),
                                                                .onButton = [this] { resetTransform(); }};
                              },
                              .workSpacing = 12,
                              .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                              .forgetWork = [this] { preview_ = nullptr; },
                              .settingsTitle = t("image_tools.rotate.settings", "旋转设置"),
                              .sections = [this] { return sections(); },
                              .runBar = {.key = editorKey(kRotatePageKey, u"save")},
                              .barStatus = [this] { return barStatus(); }}),
        .runTexts = editorRunTexts(t("image_tools.common.save", "保存"), QStringLiteral("save")),
        .cancel = ToolRunCancel::none,
        .taken = [this](const QString& path) {
            // The size is unknown until the new picture is decoded. Clearing it first keeps the
            // cards from showing the previous file's dimensions beside the new name.
            state_.width = 0;
            state_.height = 0;
            source_.follow(*this, path, [this](const QImage& image) {
                state_.width = image.width();
                state_.height = image.height();
                // A new picture starts without a transform, while the quality and the output
                // folder carry over from the previous one.
                state_.rotation = 0;
                state_.flipHorizontal = false;
                state_.flipVertical = false;
                // The picture may arrive before the work area is built or after it was forgotten.
                // fillWork then picks it up from source_ by itself.
                if (preview_) {
                    preview_->setImage(image);
                }
            });
        },
        .cleared = [this] { source_.drop(); },
        .ready = [this] { return source_.decoded() && state_.hasTransform(); },
        .wantedOutput = [](const QString& input, const QString& folder) {
            // This is the name asked for. The call writes to run.output() instead, so the two may
            // differ.
            return ImageOutputEncoder::writtenPath(suffixedOutputPath(input, QStringLiteral("_rotated"), folder));
        },
        .call = [this](const QString&) {
            // call() makes a copy of its own for the work; this one stays on the page for the
            // success title, since state_ may have changed by the time the run ends.
            started_ = state_;
            return call();
        },
        .failureText = [](const QString& reason) {
            return t("image_tools.rotate.failed_with_error", "处理失败: {error}", {{QStringLiteral("error"), exceptionText(reason)}});
        },
        .end = {.successFeedback = [](const OneFileReply& reply) { return savedToFileMessage(reply.written); },
                // The title names the transform as it was when the run began.
                .successTitle = [this](const OneFileReply&) { return transformDescription(started_); },
                .failureAsFeedback = true}};
    // Done last, on the finished description, with the same two state fields that the output
    // setting in sections() edits.
    askCustomFolder(tool, *this, state_.outputLocation, state_.customFolder);
    return tool;
}

// Lists the parts in the order they are applied, the turn before the mirrors: 90 with a horizontal
// flip gives "旋转90° + 水平翻转". With no transform there are no parts, which is why barStatus tests
// hasTransform() first.
QString ImageRotatePage::transformDescription(const ImageRotatePageState& s)
{
    QStringList parts;
    if (s.rotation != 0) {
        parts << t("image_tools.rotate.rotation_degrees", "旋转{angle}°", {{QStringLiteral("angle"), QString::number(s.rotation)}});
    }
    if (s.flipHorizontal) {
        parts << t("image_tools.rotate.flip_horizontal", "水平翻转");
    }
    if (s.flipVertical) {
        parts << t("image_tools.rotate.flip_vertical", "垂直翻转");
    }
    return joinedParts(parts, QStringLiteral(" + "));
}

// The transform setters end here. A new one that skips it would leave the preview, cards and
// buttons showing the old state.
void ImageRotatePage::changed()
{
    refresh();
}

void ImageRotatePage::rotate(int step)
{
    // In C++ the remainder of a negative number is negative, so 360 is added before the second
    // remainder. From 0, a step of -90 gives -90, then 270; from 270, a step of 90 gives 360, then
    // 0.
    state_.rotation = ((state_.rotation + step) % 360 + 360) % 360;
    changed();
}

void ImageRotatePage::setRotation(int rotation)
{
    // Stored as given, without the wrapping done in rotate(), so the caller must pass a value from
    // 0 to 359. The angle list offers quarter turns, which outputWidth() and outputHeight() count
    // on to swap the sides.
    state_.rotation = rotation;
    changed();
}

// The mirrors apply to the picture as already turned, so "horizontal" means left to right on the
// screen whatever the rotation.
void ImageRotatePage::toggleFlip(bool horizontal)
{
    (horizontal ? state_.flipHorizontal : state_.flipVertical) ^= true;
    changed();
}

// Quality and output folder are settings rather than part of the transform, and stay as they are.
void ImageRotatePage::resetTransform()
{
    state_.rotation = 0;
    state_.flipHorizontal = false;
    state_.flipVertical = false;
    changed();
}

// The two turns are plain buttons that add to the rotation at each click. The two flips are
// checkable, as they have an on and an off state to show.
QWidget* ImageRotatePage::buildQuickActions()
{
    auto* bar = new QWidget;
    auto* flow = new FlowLayout(8, 8, bar);
    struct Action {
        const char* key;
        const char* label;
        const char* glyph;
        std::function<void()> run;
        bool checkable;
    };
    const QList<Action> actions = {
        {"quick_left", "左转90°", "rotate_left", [this] { rotate(-90); }, false},
        {"quick_right", "右转90°", "rotate_right", [this] { rotate(90); }, false},
        {"quick_flip_horizontal", "水平翻转", "flip", [this] { toggleFlip(true); }, true},
        {"quick_flip_vertical", "垂直翻转", "flip", [this] { toggleFlip(false); }, true},
    };
    // Gives the translation key for each action's widget key. A new action needs an entry here
    // too, since value() returns an empty key for one it doesn't find.
    const QMap<QString, QString> keys = {{"quick_left", "image_tools.rotate.left_90"},
                                         {"quick_right", "image_tools.rotate.right_90"},
                                         {"quick_flip_horizontal", "image_tools.rotate.flip_horizontal"},
                                         {"quick_flip_vertical", "image_tools.rotate.flip_vertical"}};
    for (const Action& action : actions) {
        // The fallback labels hold Chinese text and must be read as UTF-8, while the keys and
        // glyph names are plain ASCII and can be read as Latin-1.
        const QString label = tolvane::tr(keys.value(action.key), QString::fromUtf8(action.label));
        QPushButton* button = appButton(action.checkable ? ButtonVariant::filterChip : ButtonVariant::outlined, label,
                                        editorKey(kRotatePageKey, QString::fromLatin1(action.key)));
        setButtonGlyph(button, QString::fromLatin1(action.glyph));
        button->setToolTip(label);
        button->setMinimumWidth(150);
        if (action.checkable) {
            button->setCheckable(true);
            const bool horizontal = QLatin1String(action.key) == QLatin1String("quick_flip_horizontal");
            // The settings column has tiles for the same two flips. Binding both sets to state_
            // keeps them in step whichever one was clicked.
            bindChecked(button, updates(), [this, horizontal] { return horizontal ? state_.flipHorizontal : state_.flipVertical; });
        }
        // Qt emits clicked for a user's click but not for setChecked, so a button updated from the
        // state doesn't flip it again. The function is copied into the handler because the action
        // list ends with this method.
        connect(button, &QPushButton::clicked, this, [run = action.run] { run(); });
        flow->addWidget(button);
    }
    return bar;
}

void ImageRotatePage::fillWork(QVBoxLayout* column)
{
    // Built anew with each work area; the pointer is valid until forgetWork clears it.
    preview_ = new RotatePreview;
    // The three values travel as one tuple, so the preview gets a turn and its mirrors in a single
    // call.
    bindValue(preview_, updates(), [this] { return std::tuple(state_.rotation, state_.flipHorizontal, state_.flipVertical); },
              [](RotatePreview* preview, const std::tuple<int, bool, bool>& turn) {
                  const auto& [rotation, horizontal, vertical] = turn;
                  preview->setTransform(rotation, horizontal, vertical);
              });
    // Covers a picture decoded before this area was built. One decoded later comes through the
    // callback in tool().
    if (source_.decoded()) {
        preview_->setImage(source_.image());
    }
    column->addWidget(preview_, 1);
    column->addWidget(buildQuickActions(), 0, Qt::AlignHCenter);
}

// Builds the settings column from the current state. Angle and flips are bound as well, because
// the quick actions and the reset button change them from outside this column.
QList<QWidget*> ImageRotatePage::sections()
{
    auto* info = new QWidget;
    auto* infoColumn = columnLayout(info, {0, 0, 0, 0}, 12);
    auto* originalCard = new InfoCard(t("image_tools.rotate.original", "原始图片"), {}, editorKey(kRotatePageKey, u"original_card"));
    bindValue(originalCard, updates(), [this]() -> InfoCard::Rows {
        const ImageRotatePageState& s = state_;
        return {{t("image_tools.common.file", "文件"), imageFileNameOf(chosenFile().value_or(QString()))},
                {t("image_tools.common.dimensions", "尺寸"), QStringLiteral("%1 × %2").arg(s.width).arg(s.height)}};
    }, &InfoCard::setRows);
    infoColumn->addWidget(originalCard);
    auto* outputCard = new InfoCard(t("image_tools.rotate.output_info", "输出信息"), {}, editorKey(kRotatePageKey, u"output_card"));
    // A quarter turn swaps the sides: a 1920 × 1080 picture is shown as 1080 × 1920 at 90° or 270°
    // and as 1920 × 1080 at 0° or 180°.
    bindValue(outputCard, updates(), [this]() -> InfoCard::Rows {
        const ImageRotatePageState& s = state_;
        return {{t("image_tools.common.dimensions", "尺寸"), QStringLiteral("%1 × %2").arg(s.outputWidth()).arg(s.outputHeight())},
                {t("image_tools.rotate.rotation", "旋转"), QStringLiteral("%1°").arg(s.rotation)},
                {t("image_tools.rotate.horizontal", "水平翻转"), yesNo(s.flipHorizontal)},
                {t("image_tools.rotate.vertical", "垂直翻转"), yesNo(s.flipVertical)}};
    }, &InfoCard::setRows);
    infoColumn->addWidget(outputCard);

    QList<SelectOption> angles;
    // The option values are integers, to match state_.rotation when it is set on the tile and
    // toInt() when a choice comes back.
    for (int angle : {0, 90, 180, 270}) {
        angles.append({QStringLiteral("%1°").arg(angle), angle, QStringLiteral("arrow_upward")});
    }
    auto* angle = new SelectSettingTile({.label = t("image_tools.rotate.rotation_angle", "旋转角度"),
                                         .value = state_.rotation,
                                         .options = angles,
                                         .onChanged = [this](const QVariant& v) { setRotation(v.toInt()); },
                                         .key = editorKey(kRotatePageKey, u"angle")});
    bindValue(angle, updates(), [this] { return state_.rotation; }, &SelectSettingTile::setValue);

    auto* flips = new QWidget;
    auto* flipRow = rowLayout(flips, {0, 0, 0, 0}, 8);
    // The flag picks the label, the key and the state field. It is captured by value, as the loop
    // variable is gone when a click arrives.
    for (bool horizontal : {true, false}) {
        QPushButton* tile = appButton(ButtonVariant::filterChip,
                                      horizontal ? t("image_tools.rotate.flip_horizontal", "水平翻转")
                                                 : t("image_tools.rotate.flip_vertical", "垂直翻转"),
                                      editorKey(kRotatePageKey, u"flip", horizontal ? u"horizontal" : u"vertical"));
        tile->setCheckable(true);
        setButtonGlyph(tile, QStringLiteral("flip"));
        connect(tile, &QPushButton::clicked, this, [this, horizontal] { toggleFlip(horizontal); });
        bindChecked(tile, updates(), [this, horizontal] { return horizontal ? state_.flipHorizontal : state_.flipVertical; });
        flipRow->addWidget(tile, 1);
    }
    auto* flipColumn = new QWidget;
    auto* flipColumnLayout = columnLayout(flipColumn, {0, 0, 0, 0});
    flipColumnLayout->addWidget(editorChipsHeading(t("image_tools.rotate.flip", "翻转")));
    flipColumnLayout->addWidget(flips);

    // Quality is stored without changed(): no binding on this page reads it, and a run takes it
    // from the state copied at its start.
    auto* quality = editorQualitySlider(t("image_tools.common.output_quality", "输出质量"), state_.quality,
                                        [this](int value) { state_.quality = value; }, editorKey(kRotatePageKey, u"quality"));
    auto* output = editorOutputSetting(*this, state_.outputLocation, state_.customFolder,
                                       t("image_tools.rotate.select_dir", "选择目录"), kRotatePageKey.toString());
    return {info, angle, flipColumn, quality, output};
}

// Shared by the label's creation and its later updates, so both give the same look for the same
// state.
TextLookFn ImageRotatePage::statusLook(bool ready)
{
    return styleLook(&TextTheme::bodyMedium, onSurfaceVariant(), ready ? 1.0 : 0.6);
}

// hasTransform() is also part of the tool's ready test, so the prompt to pick an operation shows
// while a run is held back for lack of one.
QWidget* ImageRotatePage::barStatus()
{
    QLabel* status = themedLabel(QString(), statusLook(state_.hasTransform()), editorKey(kRotatePageKey, u"description"));
    bindText(status, updates(), [this] {
        return state_.hasTransform() ? transformDescription(state_) : t("image_tools.rotate.select_operation", "请选择旋转或翻转操作");
    });
    // The text and the look are bound separately, as the text changes with each angle but the look
    // only when a transform appears or disappears.
    bindValue(status, updates(), [this] { return state_.hasTransform(); },
              [](QLabel* shown, bool ready) { setThemedLook(shown, statusLook(ready)); });
    return status;
}

std::optional<OneFileCall> ImageRotatePage::call() const
{
    // The state is copied when the call is made. The captures of a coroutine lambda live in the
    // lambda object, not in the coroutine's frame, so s is read in full before the co_await;
    // reading it afterwards would need the lambda to be still alive.
    return [s = state_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto turning = ImageRotateService::instance().transform({.inputPath = input,
                                                                  .outputPath = run.output(),
                                                                  .rotation = s.rotation,
                                                                  .flipHorizontal = s.flipHorizontal,
                                                                  .flipVertical = s.flipVertical,
                                                                  .quality = s.quality});
        // The service's result is turned into the reply that the page's end messages read, such as
        // the written path.
        co_return editorReply(co_await std::move(turning));
    };
}

}  // namespace tolvane
