/*
 * Builds every control once in the constructor and from then on only pushes values into them. An
 * edit travels outwards: a control wraps its change in a small function on `StitchSettings` and
 * hands it to the page's `edit` callback, so this code keeps no settings of its own. The values
 * come back through `sync`, which sets every control, shows or hides those that depend on another
 * choice, and works out the size statistics again. The constructor ends with a first `sync`, so
 * all the control pointers must be set by then.
 */
#include "features/image_tools/presentation/pages/image_stitch/stitch_settings_panel.h"

#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/pages/composition_common/panel_sections.h"
#include "features/image_tools/presentation/widgets/checkerboard_painter.h"
#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

// A small box with the transparency checkerboard, standing for "no background".
class CheckerSwatch : public QWidget {
public:
    CheckerSwatch() { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The checks are clipped 1 px inside the widget with a radius of 3, so that their square
        // corners don't show outside the border drawn over them, which has a radius of 4.
        clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
        painter.setClipPath(clip);
        CheckerboardPainter::paint(painter, QRectF(rect()));
        // The clip starts 1 px in, and the border covers just that outer pixel, so with the clip
        // still on its straight sides would not be drawn.
        painter.setClipping(false);
        painter.setPen(QPen(semanticColors(this).border, 1));
        // The half-pixel inset centres the 1 px pen in the pixel row: on the 24 px box the line
        // runs from 0.5 to 23.5 and fills whole pixels instead of blurring over two.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

// The "no background" tile: the swatch, the label and, when chosen, a check mark.
class TransparentTile : public ChoiceTile {
public:
    explicit TransparentTile(std::function<void()> onTap)
        : ChoiceTile({}, {}, ChoiceTile::tertiary(), std::move(onTap), QStringLiteral("stitch_background_none"))
    {
        // The base is built with an empty label and glyph, and a widget holds one layout only. The
        // base's layout has to go before this row is installed, because Qt refuses a second one.
        delete layout();
        auto* row = rowLayout(this, {12, 10, 12, 10}, 12);
        row->addWidget(new CheckerSwatch);
        label_ = new QLabel(t("image_tools.stitch.no_bg_transparent", "无背景（透明）"));
        label_->setTextFormat(Qt::PlainText);
        // The stretch gives the label all the spare width, which keeps the check mark at the right
        // edge.
        row->addWidget(label_, 1);
        check_ = glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& th) { return th.colorScheme.tertiary; });
        row->addWidget(check_);
    }
    // Sets the chosen state of the tile together with what this class adds to it: the label's
    // weight and colour and the check mark. `sync` calls this instead of `setSelected`, which
    // knows nothing of these additions.
    void mark(bool selected)
    {
        setSelected(selected);
        // Starts from the label's own font so that only the weight changes, not the family or
        // size.
        QFont font = label_->font();
        font.setBold(selected);
        label_->setFont(font);
        setLabelColor(label_, selected ? themeOf(this).colorScheme.tertiary : QColor());
        check_->setVisible(selected);
    }

private:
    QLabel* label_;
    QLabel* check_;
};

QLabel* smallLabel(double size, bool bold, ColorFn colour, const QString& key = {})
{
    auto* label = themedLabel({}, sizeLook(size, bold ? 700 : 400, std::move(colour)), key);
    return label;
}

}  // namespace

// Asks each axis for its target by its mode. When only one axis has a target, the other shows the
// word for the original size. With widths of 200 and 400, width mode "max" and height mode "none",
// the text gives 400 for the width and 原始 for the height.
std::optional<QString> StitchSettingsPanel::targetText(const StitchSizeStats& stats, const QString& widthMode,
                                                       const QString& heightMode)
{
    const std::optional<int> width = stats.widths.targetFor(widthMode);
    const std::optional<int> height = stats.heights.targetFor(heightMode);
    // Nothing is returned only when both axes lack a target, and `sync` then hides the line and
    // the gap above it.
    if (!width && !height) {
        return std::nullopt;
    }
    const QString original = t("image_tools.stitch.original_size", "原始");
    // The namespace is needed: inside this QObject class a plain `tr` would find Qt's static
    // member function first. The named placeholders let a translation put width and height in its
    // own order.
    return tolvane::tr(QStringLiteral("image_tools.stitch.target_size"), QStringLiteral("目标尺寸: {width}×{height}"),
                       {{QStringLiteral("width"), width ? QString::number(*width) : original},
                        {QStringLiteral("height"), height ? QString::number(*height) : original}});
}

// The base class receives an empty column, because the sections can only be made once the base
// exists. They are collected in `sections` in the order they appear and put into that column at
// the end.
StitchSettingsPanel::StitchSettingsPanel(const StitchSettings& settings, const QString& suffix,
                                         StitchPanelCallbacks callbacks, QWidget* parent)
    : ToolSettingsPanel(t("image_tools.stitch.settings_title", "拼接设置"), {newPanelColumn()}, nullptr, parent)
{
    setObjectName(QStringLiteral("stitch_settings_panel"));
    // Each handler keeps its own copy, as `callbacks` is a parameter and is gone when the
    // constructor returns. The handlers pass `edit` functions that capture their value by
    // reference, so `edit` must run the function before it returns and not store it for later.
    const auto edit = callbacks.edit;
    QList<QWidget*> sections;

    // Direction.
    auto* tiles = new QWidget;
    auto* flow = new FlowLayout(8, 8, tiles);
    const std::tuple<const char*, const char*, const char*, const char*> directions[] = {
        {"horizontal", "image_tools.stitch.direction_horizontal", "横向", "view_column"},
        {"vertical", "image_tools.stitch.direction_vertical", "纵向", "view_agenda"},
        {"grid", "image_tools.stitch.direction_grid", "网格", "grid_view"}};
    // The tiles are appended in the order of the table above, and `sync` marks them by index
    // against its own list of ids. A new direction has to be added at the same place in both.
    for (const auto& [id, key, label, glyph] : directions) {
        const QString direction = QString::fromLatin1(id);
        auto* tile = new ChoiceTile(t(key, label), QString::fromLatin1(glyph), ChoiceTile::tertiary(),
                                    [edit, direction] { edit([&](StitchSettings& s) { s.direction = direction; }); },
                                    QStringLiteral("stitch_direction_") + direction);
        tile->setMinimumWidth(84);
        flow->addWidget(tile);
        directions_.append(tile);
    }
    // With 3 divisions between 2 and 5 each step is (5 - 2) / 3 = 1, so the slider stops on whole
    // column counts. `sync` shows it for the grid only.
    columns_ = new SliderSettingTile({.label = t("image_tools.stitch.columns", "列数"),
                                      .value = double(settings.columns),
                                      .min = 2,
                                      .max = 5,
                                      .divisions = 3,
                                      .onChanged = [edit](double v) { edit([&](StitchSettings& s) { s.columns = int(std::trunc(v)); }); },
                                      .key = QStringLiteral("stitch_columns")});
    sections.append(new SettingsSection({t("image_tools.stitch.direction", "拼接方向"), {}, QStringLiteral("grid_on"),
                                         {panelRows({tiles, columns_}, 16)}}));

    // Spacing.
    spacing_ = new SliderSettingTile({.label = t("image_tools.stitch.image_spacing", "图片间距"),
                                      .value = double(settings.spacing),
                                      .min = 0,
                                      .max = 50,
                                      .unit = QStringLiteral("px"),
                                      .onChanged = [edit](double v) { edit([&](StitchSettings& s) { s.spacing = int(std::trunc(v)); }); },
                                      .key = QStringLiteral("stitch_spacing")});
    sections.append(new SettingsSection({t("image_tools.stitch.spacing_settings", "间距设置"), {}, QStringLiteral("space_bar"), {spacing_}}));

    // Background.
    transparent_ = new TransparentTile([edit] { edit([](StitchSettings& s) { s.backgroundColor.reset(); }); });
    // The picker needs some colour to show, so it gets white while there is no background. That is
    // for display only, and the setting stays empty until a colour is picked.
    color_ = new ColorPickerTile(t("image_tools.stitch.select_bg_color", "选择背景色"), settings.backgroundColor.value_or(Qt::white),
                                 [edit](QColor c) { edit([&](StitchSettings& s) { s.backgroundColor = c; }); },
                                 presetSwatchColors());
    sections.append(new SettingsSection({t("image_tools.stitch.background_color", "背景颜色"), {}, QStringLiteral("format_color_fill"),
                                         {panelRows({transparent_, color_}, 8)}}));

    // Size.
    const QList<SelectOption> modes = {{t("image_tools.stitch.size_none", "不统一"), QStringLiteral("none"), {}},
                                       {t("image_tools.stitch.size_min", "最小值"), QStringLiteral("min"), {}},
                                       {t("image_tools.stitch.size_max", "最大值"), QStringLiteral("max"), {}},
                                       {t("image_tools.stitch.size_average", "平均值"), QStringLiteral("avg"), {}}};
    // Both axes share one list of modes. The ids must match the strings
    // `StitchAxisStats::targetFor` compares; "none" matches none of them and so gives no target.
    widthMode_ = new SelectSettingTile({.label = t("image_tools.stitch.unified_width", "统一宽度："),
                                        .value = settings.widthMode,
                                        .options = modes,
                                        .onChanged = [edit](const QVariant& v) { edit([&](StitchSettings& s) { s.widthMode = v.toString(); }); },
                                        .useDropdown = true,
                                        .key = QStringLiteral("stitch_width_mode")});
    heightMode_ = new SelectSettingTile({.label = t("image_tools.stitch.unified_height", "统一高度："),
                                         .value = settings.heightMode,
                                         .options = modes,
                                         .onChanged = [edit](const QVariant& v) { edit([&](StitchSettings& s) { s.heightMode = v.toString(); }); },
                                         .useDropdown = true,
                                         .key = QStringLiteral("stitch_height_mode")});
    // Takes its fill from the theme at each paint, so a repaint after a theme change picks up the
    // new colour.
    class StatsBox : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            paintRoundedBox(painter, rect(), 8, themeOf(this).colorScheme.surfaceContainerLow);
        }
    };
    stats_ = new StatsBox;
    stats_->setObjectName(QStringLiteral("stitch_size_stats"));
    auto* statsColumn = columnLayout(stats_, {10, 10, 10, 10}, 2);
    auto* statsTitle = smallLabel(11, true, onSurfaceVariant());
    statsTitle->setText(t("image_tools.stitch.size_stats", "图片尺寸统计"));
    statsColumn->addWidget(statsTitle);
    statsColumn->addSpacing(4);
    // The range labels start without text; `sync` fills them once there are images to measure.
    widthRange_ = smallLabel(10, false, onSurfaceVariant(), QStringLiteral("stitch_width_range"));
    heightRange_ = smallLabel(10, false, onSurfaceVariant(), QStringLiteral("stitch_height_range"));
    statsColumn->addWidget(widthRange_);
    statsColumn->addWidget(heightRange_);
    // The gap above the target line is a widget and not layout spacing, because only a widget can
    // be hidden along with the line. Fixed spacing would leave 12 px of empty room when no size is
    // unified.
    targetDivider_ = new QWidget;
    targetDivider_->setFixedHeight(12);
    statsColumn->addWidget(targetDivider_);
    target_ = smallLabel(11, true, [](const ThemeData& th) { return th.colorScheme.tertiary; }, QStringLiteral("stitch_target_size"));
    statsColumn->addWidget(target_);
    sections.append(new SettingsSection({t("image_tools.stitch.size_settings", "统一尺寸"), {}, QStringLiteral("photo_size_select_large"),
                                         {panelRows({widthMode_, heightMode_, stats_}, 12)}}));

    // Output.
    auto* formatLabel = themedLabel(t("image_tools.stitch.output_format", "输出格式"),
                                    styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 500));
    auto* formatRow = new QWidget;
    auto* formats = rowLayout(formatRow, {0, 0, 0, 0}, 8);
    // The order matters: `sync` takes `formats_[0]` as JPG and `formats_[1]` as PNG. The
    // lower-case id is what the settings store, and only the label is in capitals.
    for (const char* id : {"jpg", "png"}) {
        const QString format = QString::fromLatin1(id);
        auto* tile = new ChoiceTile(format.toUpper(), {}, ChoiceTile::tertiary(),
                                    [edit, format] { edit([&](StitchSettings& s) { s.outputFormat = format; }); },
                                    QStringLiteral("stitch_format_") + format);
        // The equal stretch gives both format tiles the same width.
        formats->addWidget(tile, 1);
        formats_.append(tile);
    }
    quality_ = new SliderSettingTile({.label = t("image_tools.common.output_quality", "输出质量"),
                                      .value = double(settings.quality),
                                      .min = 10,
                                      .max = 100,
                                      .unit = QStringLiteral("%"),
                                      .onChanged = [edit](double v) { edit([&](StitchSettings& s) { s.quality = int(std::trunc(v)); }); },
                                      .key = QStringLiteral("stitch_quality")});
    folder_ = outputFolderRow(callbacks.onSelectOutputDir, QStringLiteral("stitch_output_folder"), t("image_tools.common.select_output_dir", "点击选择输出目录"),
                                  FolderCheckMark::whenChosen);
    // The suffix is not a field of `StitchSettings`, so it has its own callback and its own
    // argument in `sync` instead of going through `edit`.
    suffix_ = new ControlledSettingTextField(suffix, callbacks.onSuffixChanged,
                                             {t("image_tools.stitch.file_suffix", "文件后缀"), QStringLiteral("_stitched"),
                                              t("image_tools.stitch.helper_text", "留空时将使用默认后缀"), {}},
                                             false, QStringLiteral("stitch_suffix_field"));
    auto* formatBlock = panelRows({formatLabel, formatRow}, 8);
    sections.append(new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"),
                                         {panelRows({formatBlock, quality_, folder_, suffix_}, 16)}}));

    // The empty column given to the base class is found again as the first item of the list body.
    // Anything placed ahead of it there would receive the sections instead.
    fillPanelColumn(listBody()->layout()->itemAt(0)->widget(), sections);
    // No images are known yet, so this first call hides the statistics box. It stays hidden until
    // a later `sync` brings selected images.
    sync(settings, suffix, {});
}

// Overwrites what each control shows with the given values. `selected` feeds nothing but the
// statistics, and every image in it is counted, so the caller passes the selected images and not
// the whole list.
void StitchSettingsPanel::sync(const StitchSettings& s, const QString& suffix, const QList<StitchImageItem>& selected)
{
    // Same order as the direction tiles in the constructor, since the loop pairs them by index.
    const char* ids[] = {"horizontal", "vertical", "grid"};
    for (int i = 0; i < directions_.size(); ++i) {
        directions_[i]->setSelected(s.direction == QLatin1String(ids[i]));
    }
    // The slider gets its value even while hidden, so it is already right when the grid is chosen.
    columns_->setVisible(s.direction == QLatin1String("grid"));
    columns_->setValue(s.columns);
    spacing_->setValue(s.spacing);
    // The header knows this tile only as a `ChoiceTile`, because its real class is local to this
    // file. The cast relies on the constructor storing nothing but a `TransparentTile` here.
    static_cast<TransparentTile*>(transparent_)->mark(!s.backgroundColor.has_value());
    color_->setColor(s.backgroundColor.value_or(Qt::white));
    widthMode_->setValue(s.widthMode);
    heightMode_->setValue(s.heightMode);
    // There are no statistics without images, and the box is then hidden with its old texts left
    // in place.
    const std::optional<StitchSizeStats> stats = stitchSizeStats(selected);
    stats_->setVisible(stats.has_value());
    if (stats) {
        // One text builder for both axes. Widths of 400, 200, 300 and 500 give min 200, max 500
        // and median 400, the upper of the two middle values. The fallback is decoded as UTF-8
        // because it holds Chinese text, while the key is plain ASCII.
        const auto range = [](const char* key, const char* fallback, const StitchAxisStats& a) {
            return tolvane::tr(QString::fromLatin1(key), QString::fromUtf8(fallback),
                               {{QStringLiteral("min"), QString::number(a.min)},
                                {QStringLiteral("max"), QString::number(a.max)},
                                {QStringLiteral("median"), QString::number(a.median)}});
        };
        widthRange_->setText(range("image_tools.stitch.size_range", "宽: {min} ~ {max} (中位数: {median})", stats->widths));
        heightRange_->setText(range("image_tools.stitch.height_range", "高: {min} ~ {max} (中位数: {median})", stats->heights));
        const std::optional<QString> target = targetText(*stats, s.widthMode, s.heightMode);
        target_->setVisible(target.has_value());
        targetDivider_->setVisible(target.has_value());
        // Emptied when there is no target, so the hidden label doesn't keep the size of an earlier
        // mode.
        target_->setText(target.value_or(QString()));
    }
    // Compared one by one, so a format other than these two leaves both tiles unmarked and the
    // quality slider hidden.
    formats_[0]->setSelected(s.outputFormat == QLatin1String("jpg"));
    formats_[1]->setSelected(s.outputFormat == QLatin1String("png"));
    // PNG is lossless, so the quality is offered for JPG only. Its value is kept and returns when
    // JPG is chosen again.
    quality_->setVisible(s.outputFormat == QLatin1String("jpg"));
    quality_->setValue(s.quality);
    folder_->setPlace(s.outputDir);
    suffix_->setValue(suffix);
}

}  // namespace tolvane
