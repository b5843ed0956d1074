/*
 * Paints a tile of the format detection list and supplies the words and ids of the filters. A tile
 * keeps nothing between calls: paint() works everything out again from the file record and the
 * selected flag. pictureArea() and paint() lay the tile out separately, the first with fixed line
 * heights and the second with those of the fonts, so a change to the order of the lines or to
 * their gaps belongs in both.
 */
#include "features/convert/presentation/format_detection/detection_views.h"

#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "features/convert/domain/format_detection/format_info.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/file_tiles/tile_painting.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tolvane {

namespace {

constexpr double kPadding = 8;
constexpr double kGap = 6;
// The heights of the name and of the line under it in the app's fonts, for the area a picture is
// read for (the tile lays its lines out by its fonts as it paints).
constexpr double kNameLine = 21;
constexpr double kLine = 18;
constexpr double kIcon = 48;
constexpr double kRemoveButton = 40;
constexpr double kRemoveGlyph = 20;

// Compared with an extension already in lower case, so entries are written in lower case and
// without the dot.
const QStringList& thumbnailExtensions()
{
    static const QStringList list = {"jpg", "jpeg", "png", "gif", "webp", "bmp", "tiff", "tif"};
    return list;
}

QString categoryOf(const DetectionFile& file)
{
    // A detected category wins over the one the name suggests, so the icon may change once a
    // result is in.
    return file.result ? file.result->category : categoryFromExtension(file.name);
}

// The glyph and the colour of a file's category (image, video, audio, ...), in the theme in force.
QString detectionCategoryGlyph(const QString& category)
{
    if (category == QLatin1String("image")) return QStringLiteral("image");
    if (category == QLatin1String("video")) return QStringLiteral("movie");
    if (category == QLatin1String("audio")) return QStringLiteral("audiotrack");
    if (category == QLatin1String("document")) return QStringLiteral("description");
    if (category == QLatin1String("archive")) return QStringLiteral("archive");
    if (category == QLatin1String("executable")) return QStringLiteral("settings_applications");
    return QStringLiteral("insert_drive_file");
}

ColorFn detectionCategoryColor(const QString& category)
{
    // A function of the theme, not a colour: the colour is worked out from the theme passed in
    // while painting. The category is captured by value because the function may outlive the
    // argument.
    return [category](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        const QColor tertiary = tertiaryOrSecondary(theme);
        if (category == QLatin1String("image") || category == QLatin1String("archive")) return tertiary;
        if (category == QLatin1String("video")) return status.warning;
        if (category == QLatin1String("audio")) return theme.colorScheme.secondary;
        if (category == QLatin1String("document")) return status.info;
        if (category == QLatin1String("executable")) return status.error;
        return status.neutral;
    };
}

}  // namespace

QString detectionFilterLabel(DetectionFilterType filter)
{
    switch (filter) {
    case DetectionFilterType::all:
        return tolvane::tr(QStringLiteral("convert.detect.filter_all"), QStringLiteral("全部"));
    case DetectionFilterType::matched:
        return tolvane::tr(QStringLiteral("convert.detect.filter_match"), QStringLiteral("匹配"));
    case DetectionFilterType::mismatch:
        return tolvane::tr(QStringLiteral("convert.detect.filter_mismatch"), QStringLiteral("不匹配"));
    case DetectionFilterType::unknown:
        return tolvane::tr(QStringLiteral("convert.detect.filter_unknown"), QStringLiteral("未知"));
    case DetectionFilterType::failed:
        return tolvane::tr(QStringLiteral("convert.detect.filter_failed"), QStringLiteral("失败"));
    }
    // Reached only by a value that none of the cases names.
    return {};
}

QString detectionFilterId(DetectionFilterType filter)
{
    switch (filter) {
    case DetectionFilterType::all:
        return QStringLiteral("all");
    case DetectionFilterType::matched:
        return QStringLiteral("matched");
    case DetectionFilterType::mismatch:
        return QStringLiteral("mismatch");
    case DetectionFilterType::unknown:
        return QStringLiteral("unknown");
    case DetectionFilterType::failed:
        return QStringLiteral("failed");
    }
    return {};
}

bool DetectionFileTile::showsPicture() const
{
    // A name without a dot comes back whole from the split, so a file called "png" would match the
    // list; the test for a dot below rules it out. "photo.JPG" gives "jpg" and passes.
    const QString extension = file.name.split(QLatin1Char('.')).last().toLower();
    return file.name.contains(QLatin1Char('.')) && thumbnailExtensions().contains(extension);
}

QRectF DetectionFileTile::pictureArea(const QRectF& tile)
{
    const QRectF inner = tile.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // A tile of 160 by 188 leaves 144 by 172 inside the padding, and 172 - 21 - 18 - 12 gives the
    // picture a height of 121. The extra line of a file being processed is not counted here.
    return {inner.left(), inner.top(), inner.width(), inner.height() - kNameLine - kLine - 2 * kGap};
}

QRectF DetectionFileTile::removeArea(const QRectF& tile)
{
    // Measured from the tile's corner, not from inside the padding. paint() centres the mark in
    // this square and the page hands the same square to the view for presses, so the two stay
    // together.
    return {tile.left(), tile.top(), kRemoveButton, kRemoveButton};
}

QString DetectionFileTile::lineText() const
{
    // Status and result are separate fields, so both are tested before the result is read. A file
    // that is waiting, being processed or failed shows its size.
    const bool detected = file.status == DetectionFileStatus::completed && file.result;
    return detected ? shownFormatName(file.result->formatName) : formatFileSize(file.size);
}

QStringList DetectionFileTile::shownTexts() const
{
    // The texts are given in full, where paint() may elide them; the dots follow the same
    // condition as there.
    QStringList texts{file.name, lineText()};
    if (file.status == DetectionFileStatus::processing) {
        texts << QStringLiteral("…");
    }
    return texts;
}

void DetectionFileTile::paint(const FileTilePaint& tile) const
{
    QPainter& painter = *tile.painter;
    const ThemeData& theme = themeOf(tile.view);
    const StatusVisualTheme& status = statusVisualOf(theme);
    const qreal ratio = tile.view->devicePixelRatioF();
    // The first condition that holds decides, so selection covers the file's state, and a mismatch
    // is tested before completion, which would otherwise paint it as a success. When none holds
    // the tint stays empty.
    std::optional<QColor> tint;
    if (selected) {
        tint = theme.colorScheme.primary;
    } else if (file.isUnknown()) {
        tint = status.neutral;
    } else if (file.result && file.result->isExtensionMismatch) {
        tint = status.warning;
    } else if (file.status == DetectionFileStatus::completed) {
        tint = status.success;
    } else if (file.status == DetectionFileStatus::failed) {
        tint = status.error;
    }
    ConvertCardFrame::paintCard(painter, tile.rect, theme, tint);

    const QRectF inner = tile.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const bool busy = file.status == DetectionFileStatus::processing;
    const bool detected = file.status == DetectionFileStatus::completed && file.result;
    const bool mismatch = file.result && file.result->isExtensionMismatch;
    const bool unknown = file.isUnknown();
    const TextLook name = styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600)(theme);
    const TextLook line = styleLook(&TextTheme::bodySmall, [detected, unknown, mismatch](const ThemeData& t) {
        const StatusVisualTheme& tones = statusVisualOf(t);
        // The undetected case comes first: the line then holds a file size, which takes the plain
        // colour whatever else is known of the file.
        return !detected ? t.colorScheme.onSurfaceVariant : unknown ? tones.neutral : mismatch ? tones.warning : tones.success;
    })(theme);
    // The lines at their heights from the bottom up, the picture (or the icon, in its middle) over
    // the room above them.
    const double nameHeight = QFontMetricsF(name.font).lineSpacing();
    const double lineHeight = QFontMetricsF(line.font).lineSpacing();
    // Zero unless the file is being processed, so the same layout serves both cases. The gap over
    // the dots is part of it.
    const double busyHeight = busy ? QFontMetricsF(line.font).height() + kGap : 0;
    const QRectF lineLine(inner.left(), inner.bottom() - busyHeight - lineHeight, inner.width(), lineHeight);
    const QRectF nameLine(inner.left(), lineLine.top() - kGap - nameHeight, inner.width(), nameHeight);
    // Takes what the lines leave, so larger fonts shrink the picture and not the text.
    const QRectF picture(inner.left(), inner.top(), inner.width(), nameLine.top() - kGap - inner.top());
    const QString category = categoryOf(file);
    // A picture file whose image is still null gets its category's icon as well.
    if (showsPicture() && !tile.picture.isNull()) {
        paintCoveringPicture(painter, picture, tile.picture);
    } else {
        painter.drawPixmap(picture.center() - QPointF(kIcon / 2, kIcon / 2),
                           glyphPixmap(detectionCategoryGlyph(category), kIcon, detectionCategoryColor(category)(theme), ratio));
    }

    painter.setFont(name.font);
    painter.setPen(name.color);
    painter.drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(name.font).elidedText(file.name, Qt::ElideRight, nameLine.width()));
    painter.setFont(line.font);
    painter.setPen(line.color);
    painter.drawText(lineLine, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(line.font).elidedText(lineText(), Qt::ElideRight, lineLine.width()));
    if (busy) {
        const TextLook dots = styleLook(&TextTheme::bodySmall, onSurfaceVariant())(theme);
        painter.setFont(dots.font);
        painter.setPen(dots.color);
        // Taking off the gap that busyHeight includes leaves the height of the text alone, so the
        // dots end on the inner bottom edge.
        painter.drawText(QRectF(inner.left(), lineLine.bottom() + kGap, inner.width(), busyHeight - kGap), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("…"));
    }
    // Painted last, since the mark overlaps the top left of the picture.
    if (offersRemove()) {
        const QRectF remove = removeArea(tile.rect);
        // The theme may have no icon button style; the colour of text on the surface then serves.
        const QColor color = theme.components.iconButton ? theme.components.iconButton->icon : theme.colorScheme.onSurface;
        painter.drawPixmap(remove.center() - QPointF(kRemoveGlyph / 2, kRemoveGlyph / 2),
                           glyphPixmap(QStringLiteral("close"), kRemoveGlyph, color, ratio));
    }
}

}  // namespace tolvane
