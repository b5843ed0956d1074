/*
 * Lets the user resize one image, by typed pixels, a percentage or a preset, and writes the result
 * with a chosen quality and an optional file size range. The constructor hands the base class a
 * set of callbacks, and these read state_, the one place where the settings live. A control writes
 * its value to state_ first; the size changes are then pushed to the fields, preview, badge and
 * chips by syncSizeControllers() or syncPreview(), and the other dependent widgets follow through
 * refresh() and their bindings. When a run starts, call() checks the settings and takes a copy of
 * them for the work.
 */
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"

#include "features/image_tools/local_tools/transform/image_resize_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "features/image_tools/presentation/pages/local_tools/resize/resize_preview_box.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/output/output_name.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/utils/app_errors.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr QStringView kKey = u"image_resize";

// Also called with a bare file name for the entries of a dropped folder.
bool supported(const QString& path)
{
    return kit::oneImageFormats().accepts(path);
}

// A null key marks a label that is the same in all languages and is shown as it stands. The id
// selects the dimensions in ImageResizeParameters::fromPreset() and is part of the chip's widget
// key.
struct Preset {
    const char* id;
    const char* key;
    const char* label;
};
constexpr Preset kPresets[] = {{"hd", nullptr, "HD"},
                               {"fhd", nullptr, "FHD"},
                               {"2k", nullptr, "2K"},
                               {"4k", nullptr, "4K"},
                               {"square", "image_tools.resize.square_preset", "正方形"},
                               {"avatar", "image_tools.resize.avatar_preset", "头像"}};

// Serves both as the chip's icon size and as the size the check glyph is drawn at, so the two
// agree.
constexpr double kChipGlyphSize = 18;

// A whole number of pixels above zero; none while the text is anything else.
std::optional<qlonglong> typedPixels(const QString& text)
{
    bool ok = false;
    // Empty text, "12.5" and a number too large for 64 bits all leave ok false, while "0" and "-3"
    // parse but fail the test below. "800" gives 800.
    const qlonglong value = text.toLongLong(&ok);
    return ok && value > 0 ? std::optional<qlonglong>(value) : std::nullopt;
}

// The outer widgets share the width equally through their stretch of 1, and the middle one keeps
// its own size. The middle may be null, as it is for the two file size fields.
QWidget* pair(QWidget* first, QWidget* middle, QWidget* second)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 0, 0, 0}, 8);
    layout->addWidget(first, 1);
    if (middle) {
        layout->addWidget(middle, 0, Qt::AlignVCenter);
    }
    layout->addWidget(second, 1);
    return row;
}

}  // namespace

// The strings are the option values of the mode tile in sections() and must match them. Anything
// but "fill" and "stretch" counts as fit.
ResizeMode ImageResizePageState::mode() const
{
    if (resizeMode == QLatin1String("fill")) {
        return ResizeMode::fill;
    }
    if (resizeMode == QLatin1String("stretch")) {
        return ResizeMode::stretch;
    }
    return ResizeMode::fit;
}

// The fit mode keeps the ratio even with the lock open, so callers ask here and not
// lockAspectRatio.
bool ImageResizePageState::keepsRatio() const
{
    return lockAspectRatio || mode() == ResizeMode::fit;
}

// The size of the written picture, which can differ from the target. The fields, preview, badge
// and scale label all take it from here, so they cannot disagree.
QSize ImageResizePageState::outputDimensions() const
{
    return ImageResizeService::outputDimensions(mode(), sourceWidth, sourceHeight, targetWidth, targetHeight);
}

QString ImageResizePageState::scaleLabel() const
{
    // No picture is decoded yet, and the division below would be by zero.
    if (sourceWidth == 0) {
        return QStringLiteral("100%");
    }
    // Measured on the width alone: 1000 out of 4000 pixels passes 0.25 to formatPercent(), which
    // takes a fraction and not a percentage.
    return formatPercent(double(outputDimensions().width()) / sourceWidth);
}

ImageResizePage::ImageResizePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                 std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), source_(this, feedback)
{
    declare(tool(std::move(onBack)));
}

// The callbacks capture this and read state_ when they run, so a later change of a setting is seen
// without declaring the tool again.
OneFileTool ImageResizePage::tool(std::function<void()> onBack)
{
    OneFileTool tool{
        .key = kKey.toString(),
        .extensions = kit::oneImageFormats().extensions(),
        .frame = oneImageFrame({.title = t("image_tools.resize.title", "调整大小"),
                                .subtitle = t("image_tools.resize.subtitle", "自定义图片尺寸或按比例缩放"),
                                .glyph = QStringLiteral("photo_size_select_large"),
                                .onBack = std::move(onBack)}),
        .body = oneImageBody({.chooseText = t("image_tools.resize.select_image", "选择需要调整大小的图片"),
                              .inputGlyph = QStringLiteral("photo_size_select_large"),
                              // Folders too: the first image found in a dropped folder is taken.
                              .onDrop = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); },
                              .bar = [this] { return fileBar(); },
                              .barLine = [this] {
                                  return t("image_tools.resize.original_size", "原始尺寸: {width}x{height}",
                                           {{QStringLiteral("width"), state_.sourceWidth}, {QStringLiteral("height"), state_.sourceHeight}});
                              },
                              .fillWork = [this](QVBoxLayout* column) { fillWork(column); },
                              .forgetWork =
                                  [this] {
                                      // The widgets of the work area are going away. syncPreview()
                                      // tests both pointers, so a change of state after this does
                                      // not touch them.
                                      preview_ = nullptr;
                                      outputBadge_ = nullptr;
                                  },
                              .settingsTitle = t("image_tools.resize.size_settings", "尺寸设置"),
                              .sections = [this] { return sections(); },
                              .update = [this] { syncSizeControllers(); },
                              .runBar = {.key = editorKey(kKey, u"apply")},
                              .givesUp = false}),
        .runTexts = editorRunTexts(t("image_tools.resize.apply", "应用更改"), QStringLiteral("check")),
        .cancel = ToolRunCancel::none,
        .taken = [this](const QString& path) {
            // Each newly decoded picture starts at its own size: a 4000×3000 one sets the target
            // to 4000×3000 and the scale to 100, replacing the size chosen for the one before.
            // Mode, lock, quality and suffix stay as they were.
            source_.follow(*this, path, [this](const QImage& image) {
                state_.sourceWidth = image.width();
                state_.sourceHeight = image.height();
                state_.targetWidth = state_.sourceWidth;
                state_.targetHeight = state_.sourceHeight;
                state_.scalePercent = 100;
                // The picture can be decoded before the work area is built; fillWork() then hands
                // it over instead.
                if (preview_) {
                    preview_->setImage(image);
                }
            });
        },
        .cleared = [this] { source_.drop(); },
        .ready = [this] { return source_.decoded(); },
        .wantedOutput = [this](const QString& input, const QString& folder) {
            // Uses the suffix as it stands when asked. The joined path goes through the encoder's
            // writtenPath() and is not returned as it is, so the encoder has its say on the final
            // name.
            return ImageOutputEncoder::writtenPath(
                folder + QLatin1Char('/') + LiteOutputFileTarget::fileNameFromInput(std::nullopt, input, state_.filenameSuffix));
        },
        .call = [this](const QString&) { return call(); },
        .failureText = [](const QString& reason) {
            return t("image_tools.resize.process_failed", "处理失败: {error}", {{QStringLiteral("error"), reason}});
        },
        .unknownError = t("image_tools.common.decode_failed", "无法解析图片"),
        .end = {.successFeedback = [](const OneFileReply& reply) {
                    // The facts are the width, height and size that the coroutine in call() fills
                    // in; their names must match the placeholders of this text.
                    return t("image_tools.resize.output_size", "输出尺寸 {width}×{height}，文件体积 {size} KiB", reply.facts);
                },
                .successTitle = [](const OneFileReply&) { return t("image_tools.resize.complete_title", "图片调整完成"); },
                .failureAsFeedback = true}};
    askCustomFolder(tool, *this, state_.outputLocation, state_.outputDirectory);
    return tool;
}

// Brings the preview, the badge and the preset chips in line with the state, leaving the fields
// and the slider alone so that it can run while the user types. Without a preview it does nothing
// at all.
void ImageResizePage::syncPreview()
{
    if (!preview_) {
        return;
    }
    const QSize out = state_.outputDimensions();
    // Smaller than the input reads as a gain, larger as a caution, in the theme in force.
    QColor StatusVisualTheme::*tone = &StatusVisualTheme::neutral;
    // Only widths are compared. From a source 4000 wide, 2000 takes the success tone, 5000 the
    // warning tone, and 4000 stays neutral, as does any output while no source is known.
    if (state_.sourceWidth > 0 && out.width() < state_.sourceWidth) {
        tone = &StatusVisualTheme::success;
    } else if (state_.sourceWidth > 0 && out.width() > state_.sourceWidth) {
        tone = &StatusVisualTheme::warning;
    }
    // The callback holds a pointer to the member and not a colour, so the tone is looked up in
    // whatever theme it is given.
    preview_->setOutput(out, state_.mode() == ResizeMode::fill, state_.scaleLabel(),
                        [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; });
    if (outputBadge_) {
        outputBadge_->setText(QStringLiteral("%1 × %2").arg(out.width()).arg(out.height()));
    }
    // Every chip is marked again, since a new target can select one and unselect another.
    for (const auto& [id, chip] : presetChips_) {
        markPreset(id, chip);
    }
}

// Compares the preset with the target and not with the size written. In the fit mode a preset of
// another ratio would otherwise look unselected right after being pressed. A typed size that
// happens to equal a preset selects its chip too.
void ImageResizePage::markPreset(const QString& id, QPushButton* chip) const
{
    const ImageResizeDimensions preset = ImageResizeParameters::fromPreset(id);
    const bool selected = preset.width == state_.targetWidth && preset.height == state_.targetHeight;
    // A checkable button flips itself when pressed. Setting the state from the target puts that
    // right when the chip pressed was already the selected one.
    chip->setChecked(selected);
    // Drawn here on each change of the target (and of the theme): a glyph given once the chip is
    // styled would never show, and one given before would leave its room on every other chip.
    chip->setIcon(selected ? QIcon(glyphPixmap(QStringLiteral("check"), kChipGlyphSize, buttonForegroundOf(chip),
                                               chip->devicePixelRatioF()))
                           : QIcon());
}

// Pushes the size in state_ to every control that shows it, the preview included, so a caller
// changes the state first and then calls this once. The controls are tested for null because they
// do not exist until sections() has run.
void ImageResizePage::syncSizeControllers()
{
    // The size written: the target itself, but in the fit mode a box of another ratio (a preset's)
    // holds a picture smaller on one side.
    const QSize written = state_.outputDimensions();
    // With a 4000×3000 picture and a 1000×1000 target in the fit mode, the fields show 1000 and
    // 750. The target itself stays 1000×1000, so a switch to another mode still finds the whole
    // box.
    if (widthField_) {
        widthField_->setValue(QString::number(written.width()));
    }
    if (heightField_) {
        heightField_->setValue(QString::number(written.height()));
    }
    if (scaleSlider_) {
        scaleSlider_->setValue(state_.scalePercent);
    }
    syncPreview();
}

kit::FileNameBarParams ImageResizePage::fileBar()
{
    // Made empty; syncPreview() writes the output size into it.
    outputBadge_ = themedLabel({}, styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600), editorKey(kKey, u"output_badge"));
    return {.nameKey = editorKey(kKey, u"file_name"),
            .subtitleKey = editorKey(kKey, u"original_size"),
            .beforeButton = {glyphLabel(QStringLiteral("arrow_forward"), 18, onSurfaceVariant()), outputBadge_},
            .buttonGlyph = QStringLiteral("close"),
            .buttonTooltip = t("image_tools.resize.tooltip_delete", "删除"),
            .buttonKey = editorKey(kKey, u"clear_image"),
            .onButton = [this] { clearFile(); }};
}

void ImageResizePage::fillWork(QVBoxLayout* column)
{
    preview_ = new ResizePreviewBox;
    // Covers the order in which decoding ends before this widget exists. In the other order the
    // callback given to source_.follow() sets the image.
    if (source_.decoded()) {
        preview_->setImage(source_.image());
    }
    column->addWidget(preview_, 1);
}

// Builds the settings column. The widgets take their first values from the state; those that other
// controls can change are tied to updates() or kept in members for syncSizeControllers(). A new
// control that depends on another setting needs one of the two, or it goes stale.
QList<QWidget*> ImageResizePage::sections()
{
    const ImageResizePageState& s = state_;

    auto* unit = new SelectSettingTile({.label = t("image_tools.resize.unit", "单位"),
                                        .value = s.unit,
                                        .options = {{t("image_tools.resize.pixels", "像素"), QStringLiteral("px"), {}},
                                                    {t("image_tools.resize.percent", "百分比"), QStringLiteral("%"), {}}},
                                        .onChanged = [this](const QVariant& v) { setUnit(v.toString()); },
                                        .key = editorKey(kKey, u"unit")});
    bindValue(unit, updates(), [this] { return state_.unit; }, &SelectSettingTile::setValue);
    // One predicate serves both forms, plain for the pixel row and negated for the slider, so
    // exactly one of them is asked for at a time.
    const auto inPixels = [this] { return state_.unit == QLatin1String("px"); };

    // Both forms of the target are made; the unit shows one.
    QList<QWidget*> target;
    // Starts with the target; syncSizeControllers() later puts the written size here, which can be
    // smaller in the fit mode.
    widthField_ = new ControlledSettingTextField(QString::number(s.targetWidth), [this](const QString& v) { handleWidthChanged(v); },
                                                 {.label = t("image_tools.resize.width", "宽度"), .suffix = QStringLiteral("px")},
                                                 true, editorKey(kKey, u"width"));
    heightField_ = new ControlledSettingTextField(QString::number(s.targetHeight), [this](const QString& v) { handleHeightChanged(v); },
                                                  {.label = t("image_tools.resize.height", "高度"), .suffix = QStringLiteral("px")},
                                                  true, editorKey(kKey, u"height"));
    QToolButton* lock = appIconButton(IconButtonVariant::standard, QStringLiteral("link_off"),
                                      t("image_tools.resize.tooltip_lock_ratio", "锁定比例"), editorKey(kKey, u"lock_ratio"));
    connect(lock, &QToolButton::clicked, this, [this] { toggleAspectRatioLock(); });
    // The lock shows whether the ratio is kept; in the fit mode it always is, and the lock, closed,
    // says why it cannot be opened.
    enum class Lock { open, closed, keptByFit };
    // The fit mode is tested first, so it hides the stored flag without changing it. With the lock
    // open, going to fit shows it closed and disabled, and going on to stretch shows it open
    // again.
    bindValue(lock, updates(), [this] {
        return state_.mode() == ResizeMode::fit ? Lock::keptByFit : state_.lockAspectRatio ? Lock::closed : Lock::open;
    }, [](QToolButton* button, Lock shown) {
        setIconButtonGlyph(button, shown == Lock::open ? QStringLiteral("link_off") : QStringLiteral("link"),
                           shown == Lock::open     ? t("image_tools.resize.tooltip_lock_ratio", "锁定比例")
                           : shown == Lock::closed ? t("image_tools.resize.tooltip_unlock_ratio", "解锁比例")
                                                   : t("image_tools.resize.ratio_kept_by_fit", "适应模式始终保持原图比例"));
        // Disabled in the fit mode, as a press would flip a flag that has no effect there.
        button->setEnabled(shown != Lock::keptByFit);
    });
    QWidget* pixels = pair(widthField_, lock, heightField_);
    bindShown(pixels, updates(), inPixels);
    target.append(pixels);
    QList<PresetValue> presets;
    // The label takes a fraction and the value a percentage: 25 becomes formatPercent(0.25) and
    // 25.0. All five lie within the slider's range of 10 to 200.
    for (int p : {25, 50, 75, 100, 150}) {
        presets.append({formatPercent(p / 100.0), double(p)});
    }
    scaleSlider_ = new SliderSettingTile({.label = t("image_tools.resize.scale_ratio", "缩放比例"),
                                          .value = s.scalePercent,
                                          .min = 10,
                                          .max = 200,
                                          .unit = QStringLiteral("%"),
                                          .onChanged = [this](double v) { setScalePercent(v); },
                                          .presets = presets,
                                          .key = editorKey(kKey, u"scale")});
    bindShown(scaleSlider_, updates(), [inPixels] { return !inPixels(); });
    target.append(scaleSlider_);
    target.append(themedLabel(t("image_tools.resize.presets", "常用尺寸"), styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    // The chips are not bound to the unit and stay visible for pixels and percent alike.
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    for (const Preset& preset : kPresets) {
        const QString id = QString::fromLatin1(preset.id);
        const ImageResizeDimensions size = ImageResizeParameters::fromPreset(id);
        const QString label = preset.key ? t(preset.key, preset.label) : QString::fromUtf8(preset.label);
        // One text of the tables around the name, so that a language switch words the chip again.
        const QString text = t("image_tools.resize.preset_chip", "{name}\n{width}×{height}",
                               {{QStringLiteral("name"), label},
                                {QStringLiteral("width"), size.width},
                                {QStringLiteral("height"), size.height}});
        QPushButton* chip = appButton(ButtonVariant::filterChip, text, editorKey(kKey, u"preset", id));
        chip->setCheckable(true);
        chip->setIconSize(QSize(int(kChipGlyphSize), int(kChipGlyphSize)));
        // The check glyph is drawn in the chip's foreground colour, so a change of theme has to
        // draw it again. The id and the chip are captured by value because the loop variables are
        // gone by then.
        watchTheme(chip, this, [this, id, chip] { markPreset(id, chip); });
        connect(chip, &QPushButton::clicked, this, [this, id] { setPreset(id); });
        flow->addWidget(chip);
        // syncPreview() walks this list; a chip left out would keep its old mark.
        presetChips_.append({id, chip});
    }
    target.append(chips);

    // The option values are the strings that ImageResizePageState::mode() compares with.
    auto* mode = new SelectSettingTile({.label = t("image_tools.resize.mode", "模式"),
                                        .description = t("image_tools.resize.mode_hint", "如何处理比例不匹配"),
                                        .value = s.resizeMode,
                                        .options = {{t("image_tools.resize.mode_fit", "适应"), QStringLiteral("fit"), QStringLiteral("fit_screen")},
                                                    {t("image_tools.resize.mode_fill", "填充"), QStringLiteral("fill"), QStringLiteral("crop")},
                                                    {t("image_tools.resize.mode_stretch", "拉伸"), QStringLiteral("stretch"), QStringLiteral("open_in_full")}},
                                        .onChanged = [this](const QVariant& v) {
                                            // The fields and the lock follow: the fit mode keeps the ratio.
                                            state_.resizeMode = v.toString();
                                            refresh();
                                        },
                                        .useDropdown = true,
                                        .key = editorKey(kKey, u"mode")});

    QList<QWidget*> quality;
    // The fraction of the slider's value is dropped, so 79.9 is stored as 79. Nothing else on the
    // page shows the quality, hence no refresh; call() copies it when a run starts.
    quality.append(new SliderSettingTile({.label = t("image_tools.resize.quality", "质量"),
                                          .value = double(s.quality),
                                          .min = 10,
                                          .max = 100,
                                          .unit = QStringLiteral("%"),
                                          .onChanged = [this](double v) { state_.quality = int(v); },
                                          .key = editorKey(kKey, u"quality")}));
    auto* limit = new SwitchSettingTile(t("image_tools.resize.limit_file_size", "限制输出体积"),
                                        t("image_tools.resize.limit_file_size_hint", "优先调整编码质量；低于下限时追加合法填充元数据"),
                                        s.limitFileSize, [this](bool on) { setLimitFileSize(on); });
    bindValue(limit, updates(), [this] { return state_.limitFileSize; }, &SwitchSettingTile::setValue);
    quality.append(limit);
    // The limits are held as text, and call() checks the pair when a run starts. A range that is
    // wrong for a moment while being typed therefore raises no warning.
    auto* minimum = new ControlledSettingTextField(s.minimumFileSize, [this](const QString& v) { setMinimumFileSize(v); },
                                                   {.label = t("image_tools.resize.minimum_file_size", "最小体积"), .suffix = QStringLiteral("KiB")},
                                                   true, editorKey(kKey, u"min_file_size_kib"));
    auto* maximum = new ControlledSettingTextField(s.maximumFileSize, [this](const QString& v) { setMaximumFileSize(v); },
                                                   {.label = t("image_tools.resize.maximum_file_size", "最大体积"), .suffix = QStringLiteral("KiB")},
                                                   true, editorKey(kKey, u"max_file_size_kib"));
    QWidget* fileSizes = pair(minimum, nullptr, maximum);
    // While the limit is off these fields are hidden, and call() does not read them, so a bad
    // range left in them cannot stop a run.
    bindShown(fileSizes, updates(), [this] { return state_.limitFileSize; });
    quality.append(fileSizes);

    auto* output = editorOutputSetting(*this, state_.outputLocation, state_.outputDirectory, {}, kKey.toString());
    // Stored as typed, without a check; call() refuses an unusable suffix when the run is asked
    // for.
    auto* suffix = new ControlledSettingTextField(s.filenameSuffix, [this](const QString& v) { state_.filenameSuffix = v; },
                                                  {.label = t("image_tools.effects.file_suffix", "文件名后缀"), .hint = QStringLiteral("_resized")},
                                                  false, editorKey(kKey, u"suffix"));

    return {new SettingsSection({t("image_tools.resize.resize_mode", "调整方式"), {}, QStringLiteral("straighten"), {unit}}),
            new SettingsSection({t("image_tools.resize.target_size", "目标尺寸"), {}, QStringLiteral("aspect_ratio"), target}),
            new SettingsSection({t("image_tools.resize.scale_mode", "缩放模式"), {}, QStringLiteral("fit_screen"), {mode}}),
            new SettingsSection({t("image_tools.common.output_quality", "输出质量"), {}, QStringLiteral("high_quality"), quality}),
            new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"), {output, suffix}})};
}

// Text that is no positive whole number is ignored, so a field emptied on the way to a new number
// leaves the last good size in force. With the ratio kept, typing 2000 for a 4000×3000 picture
// makes the height 1500.
void ImageResizePage::handleWidthChanged(const QString& text)
{
    if (const std::optional<qlonglong> value = typedPixels(text)) {
        takeTypedSize(ImageResizeParameters::fromWidth(double(*value), state_.targetHeight, state_.keepsRatio(), state_.sourceWidth,
                                                       state_.sourceHeight));
    }
}

// The mirror of handleWidthChanged(): here the height leads and the width follows when the ratio
// is kept.
void ImageResizePage::handleHeightChanged(const QString& text)
{
    if (const std::optional<qlonglong> value = typedPixels(text)) {
        takeTypedSize(ImageResizeParameters::fromHeight(double(*value), state_.targetWidth, state_.keepsRatio(), state_.sourceWidth,
                                                        state_.sourceHeight));
    }
}

// Width, height and percentage come from one calculation and are stored together, so the slider
// has the matching value when the unit is switched.
void ImageResizePage::takeTypedSize(const ImageResizeDimensions& d)
{
    state_.targetWidth = d.width;
    state_.targetHeight = d.height;
    state_.scalePercent = d.percent;
    // With the ratio kept the other field follows; otherwise the field being typed in keeps its text.
    if (state_.keepsRatio()) {
        syncSizeControllers();
    } else {
        // The slider is not moved here; it takes the stored percentage at the next
        // syncSizeControllers().
        syncPreview();
    }
}

// Closing the lock brings the size back to the picture's ratio at once, and opening it leaves the
// size alone.
void ImageResizePage::toggleAspectRatioLock()
{
    state_.lockAspectRatio = !state_.lockAspectRatio;
    // The width leads: a 4000×3000 picture stretched to 1000×1000 becomes 1000×750. Without a
    // source there is no ratio to restore, and only the flag changes.
    if (state_.lockAspectRatio && state_.sourceWidth > 0) {
        const ImageResizeDimensions d = ImageResizeParameters::fromWidth(state_.targetWidth, state_.targetHeight, true,
                                                                         state_.sourceWidth, state_.sourceHeight);
        state_.targetHeight = d.height;
        state_.scalePercent = d.percent;
    }
    refresh();
}

// Both sides of the preset are taken as they are, whatever the lock says. How the picture meets a
// box of another ratio is left to the mode.
void ImageResizePage::setPreset(const QString& id)
{
    const ImageResizeDimensions d = ImageResizeParameters::fromPreset(id);
    state_.targetWidth = d.width;
    state_.targetHeight = d.height;
    syncSizeControllers();
}

// Works from the source size and not from the current target, so moving the slider back and forth
// piles up no rounding. The percentage stored is the one fromPercent() returns, and the slider is
// then set to it.
void ImageResizePage::setScalePercent(double percent)
{
    const ImageResizeDimensions d = ImageResizeParameters::fromPercent(state_.sourceWidth, state_.sourceHeight, percent);
    state_.targetWidth = d.width;
    state_.targetHeight = d.height;
    state_.scalePercent = d.percent;
    syncSizeControllers();
}

// Changes only which form of the target is shown; the target itself stays.
void ImageResizePage::setUnit(const QString& unit)
{
    state_.unit = unit;
    refresh();
}

void ImageResizePage::setLimitFileSize(bool on)
{
    state_.limitFileSize = on;
    refresh();
}

// Selects the first supported image of a drop, in the order of the paths given. The list is taken
// by value because the coroutine outlives the call that started it.
QCoro::Task<void> ImageResizePage::handleDroppedFiles(QStringList paths)
{
    QPointer<ImageResizePage> self(this);
    // The disk is read on a worker, as a large folder or a slow drive would otherwise hold up the
    // window. The lambda has its own copy of the paths and does not touch the page.
    QCoro::Task<std::optional<QString>> resolving = runOnWorker([paths]() -> std::optional<QString> {
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (info.isFile()) {
                if (supported(path)) {
                    return path;
                }
            } else if (info.isDir()) {
                // Takes files only, by name, without going into subfolders. A folder with b.png
                // and a.png gives a.png, provided the format is accepted. A folder with no match
                // lets the search go on to the next path.
                const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files, QDir::Name);
                for (const QFileInfo& entry : entries) {
                    if (supported(entry.fileName())) {
                        return entry.filePath();
                    }
                }
            }
        }
        return std::nullopt;
    });
    const std::optional<QString> found = co_await std::move(resolving);
    // The page may have been destroyed while the worker ran, so no member may be used before this
    // test.
    if (!self) {
        co_return;
    }
    if (!found) {
        self->feedback().warning(t("image_tools.common.folder_no_images", "没有找到支持的图片文件"));
        co_return;
    }
    auto selecting = self->selectFile(*found);
    // Nothing of the page is used after this wait, so self needs no second test.
    co_await std::move(selecting);
}

// Checks the settings before any work begins. An empty result means that there is nothing to run
// and that the user has already been told why.
std::optional<OneFileCall> ImageResizePage::call()
{
    // A suffix that would lead the output out of its folder is refused here, with its reason.
    if (refusesOutputSuffix(feedback(), state_.filenameSuffix)) {
        return std::nullopt;
    }
    // Both stay empty while the limit is off, which passes the service no bounds.
    std::optional<qint64> minimum;
    std::optional<qint64> maximum;
    if (state_.limitFileSize) {
        // fromKiB() parses the two texts and reports an unusable range by throwing; here that
        // becomes a warning and no run.
        try {
            const ImageResizeFileSizeRange range = ImageResizeFileSizeRange::fromKiB(state_.minimumFileSize, state_.maximumFileSize);
            minimum = range.minimumBytes;
            maximum = range.maximumBytes;
        } catch (const FormatError&) {
            feedback().warning(t("image_tools.resize.invalid_file_size_range", "请填写有效的文件体积范围，且最小值不能大于最大值"));
            return std::nullopt;
        }
    }
    // The state is captured by value, so changes made on the page during the run do not reach it.
    // Captures live in the lambda object and not in the coroutine's frame, so whatever is needed
    // from them is read before the first wait.
    return [s = state_, minimum, maximum](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto resizing = ImageResizeService::instance().resize({.inputPath = input,
                                                               .targetWidth = s.targetWidth,
                                                               .targetHeight = s.targetHeight,
                                                               .quality = s.quality,
                                                               .mode = s.mode(),
                                                               .outputPath = run.output(),
                                                               .suffix = s.filenameSuffix,
                                                               .minimumBytes = minimum,
                                                               .maximumBytes = maximum});
        // The message falls back to the size asked for when the run began.
        const QSize asked(s.targetWidth, s.targetHeight);
        // From here on only locals of the coroutine are used; the size asked for was copied out of
        // s for that reason.
        const ImageResizeResult result = co_await std::move(resizing);
        // The service may leave a value out: width and height then fall back to the target, and
        // the size to 0. Bytes are divided by 1024 to suit the KiB in the message, so 153600 bytes
        // read as 150.0.
        co_return editorReply(result, {{QStringLiteral("width"), result.width.value_or(asked.width())},
                                       {QStringLiteral("height"), result.height.value_or(asked.height())},
                                       {QStringLiteral("size"), formatFixed(double(result.fileSize.value_or(0)) / 1024.0, 1)}});
    };
}

}  // namespace tolvane
