/*
 * Shows six video facts as chips in a wrapping flow, under a titled header. The constructor builds
 * the chips with empty text and records each one's translation key, fallback and label;
 * setValues() then writes every line, both the first time and on later updates. Chips are matched
 * to values by position, so the order of the two lists must agree.
 */
#include "features/video/presentation/widgets/video_info_panel.h"

#include "features/video/data/video_metadata.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QPainter>

namespace tolvane {

namespace {

// A filled value is semi-bold at 600 and an empty one regular at 400, so the look has to be set
// again whenever the value changes.
TextLookFn chipLook(const QString& value)
{
    return styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, value.isEmpty() ? 400 : 600);
}

// Hands the label back through `text` so that the panel can refill it later; the chip widget
// itself owns the label through its layout.
QWidget* infoPanelChip(const QString& glyph, const QString& key, ElidedLabel*& text)
{
    auto* chip = new QWidget;
    chip->setObjectName(key);
    chip->setMaximumWidth(360);
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 6);
    row->addWidget(glyphLabel(glyph, 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    text = themedElidedLabel(QString(), 1, chipLook(QString()));
    row->addWidget(text, 1);
    return chip;
}

}  // namespace

VideoInfoPanel::VideoInfoPanel(Values values, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("video_info_panel"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("info_outline"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("video_tools.info.panel_title"), QStringLiteral("Video information")),
                                        1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)),
                      1);
    column->addLayout(header);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(16, 12, chips);
    // This order must match the `shown` array in setValues(): a row moved in only one of them
    // would put a value under the wrong label.
    const struct {
        const char* key;
        const char* label;
        const char* glyph;
        QString value;
    } items[] = {
        {"video_tools.info.duration", "Duration", "schedule", values.duration},
        {"video_tools.info.resolution", "Resolution", "aspect_ratio", values.resolution},
        {"video_tools.info.size", "Size", "storage", values.size},
        {"video_tools.info.format", "Format", "video_file", values.format},
        {"video_tools.info.codec", "Codec", "settings", values.codec},
        {"video_tools.info.fps", "FPS", "speed", values.fps},
    };
    for (const auto& item : items) {
        const QString key = QString::fromLatin1(item.key);
        ElidedLabel* text = nullptr;
        // The object name takes the key's last part: "video_tools.info.fps" becomes
        // "video_info_chip_fps". Renaming a translation key therefore renames the chip too.
        flow->addWidget(infoPanelChip(QString::fromLatin1(item.glyph), QStringLiteral("video_info_chip_") + key.section(u'.', -1), text));
        // The stored pointers refer to string literals, which outlive the local array.
        chips_.append({item.key, item.label, text});
    }
    column->addWidget(chips);
    // Needs chips_ filled, since it loops over that list and would otherwise leave the labels
    // blank.
    setValues(values);
}

// Rewrites all the chips in place, so the widgets and their names survive an update. Nothing is
// cached: a caller changing one fact passes the others again.
void VideoInfoPanel::setValues(const Values& values)
{
    const QString shown[] = {values.duration, values.resolution, values.size, values.format, values.codec, values.fps};
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        // The label in the language in force, for a switch since the panel was built.
        const QString label = tolvane::tr(QString::fromLatin1(chips_.at(i).key), QString::fromUtf8(chips_.at(i).fallback));
        const QString line = joinedParts({label, shown[i]}, QStringLiteral(": "));
        ElidedLabel* text = chips_.at(i).text;
        text->setText(line);
        // The accessible name carries the full line, even where the label has to shorten what it
        // displays.
        text->setAccessibleName(line);
        setThemedLook(text, chipLook(shown[i]));
    }
}

// Absent optional facts become empty strings, which setValues() shows in regular weight. The list
// is positional, so it must keep the field order of Values.
VideoInfoPanel::Values VideoInfoPanel::valuesOf(const VideoMetadata& metadata)
{
    return {metadata.durationLabel().value_or(QString()), metadata.resolutionLabel().value_or(QString()),
            metadata.fileSizeLabel().value_or(QString()),  metadata.format,
            metadata.codec.value_or(QString()),            metadata.fpsLabel().value_or(QString())};
}

void VideoInfoPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    painter.setPen(QPen(theme.colorScheme.outlineVariant, 1));
    painter.setBrush(theme.colorScheme.surface);
    // The half-pixel inset keeps the 1 wide outline within the widget, as the pen straddles its
    // path.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace tolvane
