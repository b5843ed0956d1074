/*
 * Builds the tabs of the effects page and ties their controls to one shared EffectsSettings. A
 * change of an effect control goes out through callbacks.edit as a function that alters the
 * settings; callbacks.changes then makes the bindings read the settings again and put the values
 * into the controls. The bindings hold references to the settings and the suffix, so both must
 * outlive the tabs. Each tab collects its rows with the gaps above them and ends its constructor
 * with setRows(), which adds an output block of the tab's own below them.
 */
#include "features/image_tools/presentation/pages/image_effects/effects_tabs.h"

#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kListPadding = 20;
constexpr int kBlockGap = 24;

TextLookFn mutedSmall()
{
    return sizeLook(12, 400, onSurfaceVariant());
}

// The id is what EffectsSettings::filter stores and what EffectsSave::optionsFor() later parses,
// so it has to stay a name the parser knows. The label is the text handed to t() along with the
// key.
struct FilterOption {
    const char* id;
    const char* label;
    const char* key;
    QRgb color;  // 0 for the neutral "none"
};

// The tiles appear in this order. The colours carry full alpha, which also keeps the black of
// "mono" (0xFF000000) apart from the 0 that marks the neutral entry.
const FilterOption kFilters[] = {
    {"none", "原图", "image_tools.effects.filter_original", 0},
    {"vintage", "复古", "image_tools.effects.filter_vintage", 0xFF795548},
    {"sepia", "怀旧", "image_tools.effects.filter_nostalgic", 0xFFFF9800},
    {"noir", "黑白电影", "image_tools.effects.filter_bw_movie", 0xFF9E9E9E},
    {"fade", "褪色", "image_tools.effects.filter_faded", 0xFF607D8B},
    {"chrome", "铬黄", "image_tools.effects.filter_chrome", 0xFFFFC107},
    {"instant", "即时", "image_tools.effects.filter_instant", 0xFF9C27B0},
    {"mono", "单色", "image_tools.effects.filter_mono", 0xFF000000},
    {"tonal", "色调", "image_tools.effects.filter_tone", 0xFF009688},
};

// One filter tile: a swatch over the label, framed and tinted in its colour when selected.
class FilterTile : public QWidget {
public:
    // The swatch is painted, not laid out, so the top margin of 66 reserves its place: 8 above, 50
    // for the swatch and 8 before the label.
    FilterTile(const FilterOption& option, std::function<void()> onTap) : option_(option), onTap_(std::move(onTap))
    {
        setObjectName(editorKey(kEffectsKey, u"filter", QString::fromLatin1(option.id)));
        setCursor(Qt::PointingHandCursor);
        auto* column = columnLayout(this, {8, 66, 8, 8});
        label_ = new QLabel(FiltersTab::filterLabel(QString::fromLatin1(option.id)));
        label_->setTextFormat(Qt::PlainText);
        label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label_->setWordWrap(true);
        column->addWidget(label_);
        column->addStretch();
        setAccessibleName(label_->text());
        // The neutral tile's colour is the theme's: read again on every change of theme.
        watchTheme(label_, this, [this] { setLabelColor(label_, selected_ ? colour() : QColor()); });
    }
    // selected_ is set first because the label's theme watch reads it. The watch has to be run by
    // hand here, since a selection is no change of theme and the label would keep its old colour.
    void setSelected(bool selected)
    {
        selected_ = selected;
        QFont font = label_->font();
        font.setPixelSize(12);
        font.setBold(selected);
        label_->setFont(font);
        applyThemeWatches(label_);
        update();
    }

protected:
    // The colour of the frame, the tint and the selected label. The neutral entry borrows the
    // theme's primary colour here, while its swatch is painted in the neutral status colour.
    QColor colour() const
    {
        return option_.color ? QColor::fromRgba(option_.color) : themeOf(this).colorScheme.primary;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        QColor fill = selected_ ? colour() : theme.colorScheme.surfaceContainerLow;
        // The tint is a tenth of the tile's colour, so the label in the full colour stays readable
        // on it.
        if (selected_) {
            fill.setAlphaF(0.1);
        }
        paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 12, fill,
                        BorderSide{selected_ ? colour() : QColor(Qt::transparent), 2});
        // 50 at most, less on a narrow tile so that 8 stays free on each side: a tile 60 wide gets
        // a swatch of 44.
        const double side = std::min(50.0, std::min(width() - 16.0, 50.0));
        const QRectF swatch((width() - side) / 2, 8, side, side);
        const QColor swatchColour = option_.color ? QColor::fromRgba(option_.color) : statusVisual(this).neutral;
        paintRoundedBox(painter, swatch, 8, swatchColour);
        if (!option_.color) {
            painter.drawPixmap(swatch.center() - QPointF(12, 12),
                               glyphPixmap(QStringLiteral("block"), 24, Qt::white, devicePixelRatioF()));
        }
    }
    // The tap counts on release and only inside the tile, so a press can be called off by dragging
    // away. Tapping the selected tile sends its edit again.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && onTap_) {
            onTap_();
        }
    }

private:
    FilterOption option_;
    std::function<void()> onTap_;
    QLabel* label_;
    bool selected_ = false;
};

// A label with a rounded box behind its text. Changing neutral doesn't repaint by itself;
// EffectsSlider::setValue() sets it and then runs the theme watch, which calls update().
class BadgeLabel : public QLabel {
public:
    bool neutral = true;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const ColorScheme& scheme = themeOf(this).colorScheme;
        paintRoundedBox(painter, rect(), 6, neutral ? scheme.surfaceContainerLow : scheme.primaryContainer);
        // Closed before QLabel paints, since a widget can have only one active painter at a time.
        // The text then lands on top of the box.
        painter.end();
        QLabel::paintEvent(event);
    }
};

}  // namespace

// The keys are the ids of the chips in BlurSharpenTab, so a kind added there needs its text here
// or its description stays empty.
QString blurTypeDescription(const QString& blurType)
{
    if (blurType == QLatin1String("gaussian")) {
        return t("image_tools.effects.gaussian_desc", "高斯模糊：均匀柔和的模糊效果，模拟失焦的朦胧感");
    }
    if (blurType == QLatin1String("motion")) {
        return t("image_tools.effects.motion_desc", "运动模糊：模拟物体快速移动时出现的拖影效果");
    }
    if (blurType == QLatin1String("radial")) {
        return t("image_tools.effects.radial_desc", "径向模糊：从中心向外扩散的模糊效果");
    }
    return {};
}

// Output block.

EffectsOutputSettings::EffectsOutputSettings(const EffectsSettings& settings, const QString& suffix,
                                             const EffectsTabCallbacks& callbacks, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    folder_ = outputFolderRow(callbacks.onSelectOutputDir, editorKey(kEffectsKey, u"output_folder"), t("image_tools.effects.select_output_dir", "点击选择输出目录"),
                                  FolderCheckMark::whenChosen);
    auto* rows = new QWidget;
    auto* inner = columnLayout(rows, {0, 0, 0, 0}, 16);
    // Reads the folder from the page's settings at each change. The row reports clicks through
    // onSelectOutputDir and doesn't write the settings from here.
    bindValue(folder_, callbacks.changes, [&settings] { return settings.outputDir; }, &OutputLocationRow::setPlace);
    inner->addWidget(folder_);
    suffix_ = new ControlledSettingTextField(
        suffix, callbacks.onSuffixChanged,
        {t("image_tools.effects.file_suffix", "文件后缀"), QStringLiteral("_effect"),
         t("image_tools.effects.default_suffix", "留空时将使用默认后缀 _effect"), {}},
        false, editorKey(kEffectsKey, u"suffix_field"));
    // Captures the caller's string by reference, not a copy, so text set from elsewhere reaches
    // the field too. The string therefore has to live as long as this block.
    bindValue(suffix_, callbacks.changes, [&suffix] { return suffix; }, &ControlledSettingTextField::setValue);
    inner->addWidget(suffix_);
    column->addWidget(new SettingsSection(
        {t("image_tools.effects.output_settings", "输出设置"), {}, QStringLiteral("folder_open"), {rows}}));
}

// The colour tab's slider.

EffectsSlider::EffectsSlider(const QString& label, double min, double max, int decimals,
                             std::function<void(double)> onChanged, const QString& key, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), decimals_(decimals)
{
    // The value is kept as a double in value_, while the track below it only knows whole steps.
    // Both directions of the conversion are in this class: the handler at the end turns steps into
    // a value, and setValue() turns a value into steps.
    setObjectName(key);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 6);
    auto* header = new QHBoxLayout;
    header->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500)), 1);
    auto* badge = new BadgeLabel;
    badge->setObjectName(editorKey(kEffectsKey, u"slider_badge"));
    badge->setContentsMargins(8, 2, 8, 2);
    badge->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    badge->setTextFormat(Qt::PlainText);
    QFont font = badge->font();
    font.setBold(true);
    badge->setFont(font);
    badge_ = badge;
    // Its colours follow the value (neutral or not) and the theme: read again on every change of
    // either.
    watchTheme(badge_, this, [this] {
        const ColorScheme& scheme = themeOf(this).colorScheme;
        setLabelColor(badge_, isNeutral() ? scheme.onSurface : scheme.primary);
        badge_->update();
    });
    header->addWidget(badge_);
    column->addLayout(header);
    slider_ = new KitSlider;
    // The track always runs from 0 to the same number of steps, whatever the range of the value,
    // so a small range such as gamma's moves as smoothly as a large one.
    slider_->setRange(0, SliderSettingTile::kContinuousSteps);
    // Read as the badge shows the value, not in thousandths of the track.
    speakSlider(slider_, label, {.min = min_, .max = max_, .text = [shown = QPointer<QLabel>(badge_)] {
                                     return shown ? shown->text() : QString();
                                 }});
    column->addWidget(slider_);
    // Turns the step into a value: a quarter of the way along -100 to 100 gives -50. The product
    // is a double before the division, so no fraction is lost. The badge is brought up to date
    // before onChanged runs, so the owner's reaction finds the slider already consistent.
    connect(slider_, &QSlider::valueChanged, this, [this, onChanged = std::move(onChanged)](int position) {
        value_ = min_ + (max_ - min_) * position / SliderSettingTile::kContinuousSteps;
        setValue(value_);
        if (onChanged) {
            onChanged(value_);
        }
    });
}

// Without decimals the value is cut towards zero, as EffectsSave::optionsFor() does: 12.9 shows
// 12, the number the effect really gets, and -0.6 shows 0 without a minus. With decimals it is
// rounded, so 1.456 shows 1.46.
QString EffectsSlider::badgeTextFor(double value, int decimals)
{
    if (decimals <= 0) {
        return QString::number(qint64(std::trunc(value)));
    }
    return QString::number(value, 'f', decimals);
}

// The way in for bindings as well as for the slider's own handler. It reports nothing to
// onChanged, so a value coming back from the settings can't start another edit.
void EffectsSlider::setValue(double value)
{
    value_ = value;
    {
        // Without the blocker valueChanged would run the handler, which replaces the exact value
        // by that of the nearest step. On a track of 1000 steps a gamma of 1.0 lands on step 310,
        // which reads back as 0.999. value_ keeps the 1.0.
        QSignalBlocker quiet(slider_);
        slider_->setValue(int(std::lround((value - min_) / (max_ - min_) * SliderSettingTile::kContinuousSteps)));
    }
    // The cast holds because the constructor puts nothing but a BadgeLabel into badge_.
    auto* badge = static_cast<BadgeLabel*>(badge_);
    badge->neutral = isNeutral();
    badge->setText(badgeText());
    // The text colour and the repaint come from the theme watch, which has to see the new value_;
    // hence it runs last.
    applyThemeWatches(badge);
}

QString EffectsSlider::badgeText() const
{
    return badgeTextFor(value_, decimals_);
}

bool EffectsSlider::isNeutral() const
{
    return value_ == (min_ + max_) / 2;
}

// Tabs.

EffectsTab::EffectsTab(const QString& key, QWidget* parent) : QScrollArea(parent)
{
    // The common frame of the tabs: a vertical scroller whose content follows the width of the
    // view, so the horizontal bar can stay off. The derived constructors fill it through
    // setRows().
    setObjectName(key);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Its sliders and switches are the Tab stops, not the list around them.
    followContentForTabStop(this);
}

// Each pair is the gap above a row and the row itself; a gap of 0 adds nothing. The rows end up
// owned by the body and the body by the scroll area. It is meant to be called once: QScrollArea
// deletes its previous content on setWidget(), and the sliders or tiles a tab still points to
// would go with it.
void EffectsTab::setRows(const QList<QPair<int, QWidget*>>& rows, EffectsOutputSettings* output)
{
    output_ = output;
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = columnLayout(body, {kListPadding, kListPadding, kListPadding, kListPadding}, 0);
    for (const auto& [gap, row] : rows) {
        if (gap > 0) {
            column->addSpacing(gap);
        }
        column->addWidget(row);
    }
    column->addSpacing(kBlockGap);
    column->addWidget(output);
    // Takes up the spare height, so a short tab keeps its rows together at the top.
    column->addStretch();
    // Comes after the layout is in place, as QScrollArea requires for the content to show.
    setWidget(body);
}

// Five value sliders followed by preset chips. Both send edits, so a chip moves the sliders only
// through their bindings to the settings.
ColorAdjustTab::ColorAdjustTab(const EffectsSettings& settings, const QString& suffix,
                               const EffectsTabCallbacks& callbacks, QWidget* parent)
    : EffectsTab(editorKey(kEffectsKey, u"tab_adjust"), parent)
{
    // A copy of the function, since the handlers made below run long after this constructor, when
    // the callbacks reference may be gone.
    const EffectsEdit edit = callbacks.edit;
    // Makes one slider for one field. The pointer to member serves both the edit that writes the
    // field and the binding that reads it, so the two can't drift apart.
    const auto slider = [&](const char* key, const char* label, double min, double max, int decimals,
                            double EffectsSettings::*field) {
        // The inner function refers to v in the handler's frame, so edit has to run it before
        // returning; one that queued it for later would read a dead variable. The same holds for
        // the other handlers in these tabs. The object name ends in the last part of the
        // translation key: "image_tools.effects.hue" gives "hue".
        auto* s = new EffectsSlider(t(key, label), min, max, decimals,
                                    [edit, field](double v) { edit([&](EffectsSettings& e) { e.*field = v; }); },
                                    editorKey(kEffectsKey, QString::fromLatin1(key).section(QLatin1Char('.'), -1)));
        bindValue(s, callbacks.changes, [&settings, field] { return settings.*field; }, &EffectsSlider::setValue);
        sliders_.append(s);
        return s;
    };
    QList<QPair<int, QWidget*>> rows;
    rows.append({0, slider("image_tools.effects.brightness", "亮度", -100, 100, 0, &EffectsSettings::brightness)});
    rows.append({20, slider("image_tools.effects.contrast", "对比度", -100, 100, 0, &EffectsSettings::contrast)});
    rows.append({20, slider("image_tools.effects.saturation", "饱和度", -100, 100, 0, &EffectsSettings::saturation)});
    rows.append({20, slider("image_tools.effects.hue", "色相", -180, 180, 0, &EffectsSettings::hue)});
    // Gamma shows two decimals because it reaches the service as a fraction; the sliders above are
    // cut to whole numbers.
    rows.append({20, slider("image_tools.effects.gamma", "Gamma", 0.1, 3, 2, &EffectsSettings::gamma)});
    rows.append({kBlockGap, themedLabel(t("image_tools.effects.quick_presets", "快速预设"),
                                        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700))});
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    // A preset is a function that writes some fields and leaves the others alone. It is copied
    // into the click handler, so the whole preset arrives as a single edit.
    const auto preset = [&](const char* key, const char* label, std::function<void(EffectsSettings&)> apply) {
        auto* chip = appButton(ButtonVariant::outlined, t(key, label),
                               editorKey(kEffectsKey, u"preset", QString::fromLatin1(key).section(QLatin1Char('.'), -1)));
        connect(chip, &QPushButton::clicked, chip, [edit, apply] { edit(apply); });
        flow->addWidget(chip);
        presets_.append(chip);
    };
    preset("image_tools.effects.auto_optimize", "自动优化", [](EffectsSettings& e) {
        e.brightness = 10;
        e.contrast = 15;
        e.saturation = 10;
    });
    // Writes brightness as 0 to undo what another preset may have set there.
    preset("image_tools.effects.high_contrast", "高对比度", [](EffectsSettings& e) {
        e.brightness = 0;
        e.contrast = 40;
        e.saturation = 20;
    });
    preset("image_tools.effects.soft", "柔和", [](EffectsSettings& e) {
        e.brightness = 10;
        e.contrast = -10;
        e.saturation = -20;
    });
    // Touches saturation only, so it builds on what is there: after the first preset the result is
    // brightness 10, contrast 15 and saturation 50.
    preset("image_tools.effects.vivid", "鲜艳", [](EffectsSettings& e) { e.saturation = 50; });
    rows.append({12, chips});
    setRows(rows, new EffectsOutputSettings(settings, suffix, callbacks));
}

// Translates at each call, so the text follows the language in force then. An id that isn't in the
// table comes back unchanged, which shows the raw id rather than nothing.
QString FiltersTab::filterLabel(const QString& id)
{
    for (const FilterOption& option : kFilters) {
        if (id == QLatin1String(option.id)) {
            return t(option.key, option.label);
        }
    }
    return id;
}

// A tile for each entry of kFilters, with the strength slider below. tiles_ keeps the order of the
// table.
FiltersTab::FiltersTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
                       QWidget* parent)
    : EffectsTab(editorKey(kEffectsKey, u"tab_filter"), parent)
{
    const EffectsEdit edit = callbacks.edit;
    for (const FilterOption& option : kFilters) {
        // The handlers capture this copy of the id, which they share with the binding below; the
        // tile itself keeps its own copy of the option.
        const QString id = QString::fromLatin1(option.id);
        auto* tile = new FilterTile(option, [edit, id] { edit([&](EffectsSettings& e) { e.filter = id; }); });
        // Each tile compares its own id with the settings, so choosing one clears the one before
        // without the tiles knowing of each other. An id outside the table leaves none selected.
        bindValue(tile, callbacks.changes, [&settings, id] { return settings.filter == id; }, &FilterTile::setSelected);
        tiles_.append(tile);
    }
    // Up to 4 columns of tiles at least 96 wide: at most (width + 12) / 108 per row.
    auto* grid = new TileGrid(tiles_, 140, 12, 0.82);
    intensity_ = new SliderSettingTile({.label = t("image_tools.effects.filter_intensity", "滤镜强度"),
                                        .value = settings.filterIntensity,
                                        .min = 0,
                                        .max = 100,
                                        .unit = QStringLiteral("%"),
                                        .onChanged = [edit](double v) { edit([&](EffectsSettings& e) { e.filterIntensity = v; }); },
                                        .key = editorKey(kEffectsKey, u"filter_intensity")});
    bindValue(intensity_, callbacks.changes, [&settings] { return settings.filterIntensity; }, &SliderSettingTile::setValue);
    // The strength has no meaning without a filter, so it is hidden for "none". Its value stays in
    // the settings and is back with the next filter.
    bindShown(intensity_, callbacks.changes, [&settings] { return settings.filter != QLatin1String("none"); });
    setRows({{0, grid}, {kBlockGap, intensity_}}, new EffectsOutputSettings(settings, suffix, callbacks));
}

// Two sections, blur and sharpen. The blur kind can be picked while the amount is still 0; only
// its description waits for an amount.
BlurSharpenTab::BlurSharpenTab(const EffectsSettings& settings, const QString& suffix,
                               const EffectsTabCallbacks& callbacks, QWidget* parent)
    : EffectsTab(editorKey(kEffectsKey, u"tab_blur"), parent)
{
    const EffectsEdit edit = callbacks.edit;
    auto* blur = new SliderSettingTile({.label = t("image_tools.effects.blur_amount", "模糊程度"),
                                        .value = settings.blurAmount,
                                        .min = 0,
                                        .max = 100,
                                        .unit = QStringLiteral("%"),
                                        .onChanged = [edit](double v) { edit([&](EffectsSettings& e) { e.blurAmount = v; }); },
                                        .key = editorKey(kEffectsKey, u"blur_amount")});
    bindValue(blur, callbacks.changes, [&settings] { return settings.blurAmount; }, &SliderSettingTile::setValue);
    auto* kinds = new QWidget;
    auto* flow = new FlowLayout(8, 8, kinds);
    // The first of each pair is the key stored in EffectsSettings::blurType, the second the
    // translation key with its text.
    const std::pair<const char*, std::pair<const char*, const char*>> options[] = {
        {"gaussian", {"image_tools.effects.blur_gaussian", "高斯模糊"}},
        {"motion", {"image_tools.effects.blur_motion", "运动模糊"}},
        {"radial", {"image_tools.effects.blur_radial", "径向模糊"}}};
    for (const auto& [id, label] : options) {
        auto* chip = appButton(ButtonVariant::filterChip, t(label.first, label.second),
                               editorKey(kEffectsKey, u"blur", QString::fromLatin1(id)));
        chip->setCheckable(true);
        // Copied for the handlers, because id is a loop variable that is gone when they run.
        const QString kind = QString::fromLatin1(id);
        // A checkable button flips before it emits clicked, so a click on the chosen kind arrives
        // here with checked false and the chip already off. clicked isn't emitted by setChecked(),
        // so the binding below can't set off an edit.
        connect(chip, &QPushButton::clicked, chip, [edit, kind, chip](bool checked) {
            if (!checked) {
                // Keeps the return to the checked state from being announced as a toggle.
                QSignalBlocker quiet(chip);
                chip->setChecked(true);  // deselecting does nothing
                return;
            }
            edit([&](EffectsSettings& e) { e.blurType = kind; });
        });
        // There is no button group: each chip is checked or cleared by comparing its kind with the
        // settings, so the edit of one chip clears the others.
        bindChecked(chip, callbacks.changes, [&settings, kind] { return settings.blurType == kind; });
        flow->addWidget(chip);
    }
    // Starts empty; the bindings below supply the text for the chosen kind and hide the label
    // while the blur amount is 0.
    description_ = themedLabel({}, mutedSmall(), editorKey(kEffectsKey, u"blur_description"));
    bindText(description_, callbacks.changes, [&settings] { return blurTypeDescription(settings.blurType); });
    bindShown(description_, callbacks.changes, [&settings] { return settings.blurAmount > 0; });
    // The rows sit in one widget with a spacing of 0 because their gaps differ, 16 above the chips
    // and 12 above the description.
    auto* blurRows = new QWidget;
    auto* blurColumn = columnLayout(blurRows, {0, 0, 0, 0}, 0);
    blurColumn->addWidget(blur);
    blurColumn->addSpacing(16);
    blurColumn->addWidget(kinds);
    blurColumn->addSpacing(12);
    blurColumn->addWidget(description_);

    auto* sharpen = new SliderSettingTile({.label = t("image_tools.effects.sharpen_amount", "锐化程度"),
                                           .value = settings.sharpen,
                                           .min = 0,
                                           .max = 100,
                                           .unit = QStringLiteral("%"),
                                           .onChanged = [edit](double v) { edit([&](EffectsSettings& e) { e.sharpen = v; }); },
                                           .key = editorKey(kEffectsKey, u"sharpen_amount")});
    bindValue(sharpen, callbacks.changes, [&settings] { return settings.sharpen; }, &SliderSettingTile::setValue);
    auto* sharpenRows = new QWidget;
    auto* sharpenColumn = columnLayout(sharpenRows, {0, 0, 0, 0}, 12);
    sharpenColumn->addWidget(sharpen);

    setRows({{0, new SettingsSection({t("image_tools.effects.blur_effect", "模糊效果"), {}, QStringLiteral("blur_on"), {blurRows}})},
             {kBlockGap, new SettingsSection({t("image_tools.effects.sharpen_effect", "锐化效果"), {}, QStringLiteral("deblur"),
                                              {sharpenRows}})}},
            new EffectsOutputSettings(settings, suffix, callbacks));
}

// A switch for the border and the settings that depend on it. Width and radius are whole pixels in
// the settings while the sliders deliver doubles, so their edits convert.
BorderTab::BorderTab(const EffectsSettings& settings, const QString& suffix, const EffectsTabCallbacks& callbacks,
                     QWidget* parent)
    : EffectsTab(editorKey(kEffectsKey, u"tab_border"), parent)
{
    const EffectsEdit edit = callbacks.edit;
    auto* border = new SwitchSettingTile(t("image_tools.effects.add_border", "添加边框"), t("image_tools.effects.border_desc", "为图片添加装饰边框"),
                                         settings.borderEnabled,
                                         [edit](bool on) { edit([&](EffectsSettings& e) { e.borderEnabled = on; }); });
    border->setObjectName(editorKey(kEffectsKey, u"border_switch"));
    bindValue(border, callbacks.changes, [&settings] { return settings.borderEnabled; }, &SwitchSettingTile::setValue);
    // The width starts at 1, since having no border is the business of the switch. A drag to 12.7
    // is stored as 12, and 12 is what the binding reads back.
    width_ = new SliderSettingTile({.label = t("image_tools.effects.border_width", "边框宽度"),
                                    .value = double(settings.borderWidth),
                                    .min = 1,
                                    .max = 50,
                                    .unit = QStringLiteral("px"),
                                    .onChanged = [edit](double v) { edit([&](EffectsSettings& e) { e.borderWidth = int(std::trunc(v)); }); },
                                    .key = editorKey(kEffectsKey, u"border_width")});
    bindValue(width_, callbacks.changes, [&settings] { return settings.borderWidth; }, &SliderSettingTile::setValue);
    // Gets the current colour at construction and later ones through the binding, so a reset of
    // the effects shows here as well.
    auto* color = new ColorPickerTile(t("image_tools.effects.border_color", "边框颜色"), settings.borderColor,
                                      [edit](QColor c) { edit([&](EffectsSettings& e) { e.borderColor = c; }); },
                                      presetSwatchColors());
    bindValue(color, callbacks.changes, [&settings] { return settings.borderColor; }, &ColorPickerTile::setColor);
    // Unlike the width the radius may be 0, which gives square corners. Fractions are cut off in
    // the same way.
    auto* radius = new SliderSettingTile({.label = t("image_tools.effects.border_radius", "圆角"),
                                          .value = double(settings.borderRadius),
                                          .min = 0,
                                          .max = 100,
                                          .unit = QStringLiteral("px"),
                                          .onChanged = [edit](double v) { edit([&](EffectsSettings& e) { e.borderRadius = int(std::trunc(v)); }); },
                                          .key = editorKey(kEffectsKey, u"border_radius")});
    bindValue(radius, callbacks.changes, [&settings] { return settings.borderRadius; }, &SliderSettingTile::setValue);
    // The border's own settings stand only while there is a border.
    for (QWidget* ofTheBorder : QList<QWidget*>{width_, color, radius}) {
        // Hiding leaves the settings as they are: a width of 20 is still there when the switch is
        // turned on again.
        bindShown(ofTheBorder, callbacks.changes, [&settings] { return settings.borderEnabled; });
    }
    setRows({{0, border}, {kBlockGap, width_}, {kBlockGap, color}, {kBlockGap, radius}},
            new EffectsOutputSettings(settings, suffix, callbacks));
}

}  // namespace tolvane
