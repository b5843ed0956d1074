/*
 * Draws queued images as square tiles and passes clicks on as list indexes. The grid makes its
 * tiles once, in the constructor, so a changed list, selection or run state needs a new grid.
 * Tiles share one thumbnail cache, held by reference, which must outlive them; they read it on
 * each paint and repaint when it reports their image decoded. The grid's width decides the
 * columns, and the height follows from them.
 */
#include "features/plugin_settings/image/ocr_image_grid.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"
#include "features/plugin_settings/image/selected_image_panel.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/feature_views/status_views.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kRadius = 8;
constexpr double kInnerRadius = 7;

// The part of a picture that covers a box of `box`'s proportions, centred.
QRectF coverSource(QSizeF picture, QSizeF box)
{
    // The larger ratio fills the box both ways, and the overhang is cut evenly. A 400×200 picture
    // in a 100×100 box has ratios 0.25 and 0.5, so a 200×200 piece is taken from x = 100, y = 0.
    // The picture's sides must not be zero.
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF taken(box.width() / scale, box.height() / scale);
    return {QPointF((picture.width() - taken.width()) / 2, (picture.height() - taken.height()) / 2), taken};
}

} // namespace

OcrImageTile::OcrImageTile(Params params, OcrThumbnailCache& cache, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), cache_(cache)
{
    setObjectName(QStringLiteral("ocr_debug_tile"));
    setCursor(Qt::PointingHandCursor);
    badge_ = new StatusBadge(params_.item->status, this);
    // During a run there is no button and remove_ stays null, which resizeEvent checks for.
    if (!params_.processing) {
        auto* remove = new QToolButton(this);
        remove->setObjectName(QStringLiteral("ocr_debug_tile_remove"));
        remove->setToolTip(tolvane::tr(QStringLiteral("plugin_manager.image.remove")));
        remove->setIcon(QIcon(glyphPixmap(QStringLiteral("close"), 14, Qt::white, devicePixelRatioF())));
        remove->setIconSize(QSize(14, 14));
        remove->setFixedSize(18, 18);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,138); border: none; border-radius: 4px; }"));
        // The queued call carries its own copy of onRemove, so the callback does not depend on
        // params_ while the tile is deleted. With the tile as context, a pending call is dropped
        // if the tile goes first.
        connect(remove, &QToolButton::clicked, this, [this] {
            // Later: the removal rebuilds the grid, which deletes this tile.
            QMetaObject::invokeMethod(this, [onRemove = params_.onRemove] { onRemove(); }, Qt::QueuedConnection);
        });
        remove_ = remove;
    }
    // The shared cache's signal reaches all tiles, so each repaints only for its own image id.
    connect(&cache_, &OcrThumbnailCache::decoded, this, [this](const QString& id) {
        if (id == params_.item->id) {
            update();
        }
    });
    cache_.entry(*params_.item);  // starts the decode on first sight
}

bool OcrImageTile::showsBrokenImage() const
{
    return cache_.entry(*params_.item).state == OcrThumbnailCache::State::broken;
}

bool OcrImageTile::showsPicture() const
{
    return cache_.entry(*params_.item).state == OcrThumbnailCache::State::ready;
}

void OcrImageTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size must be settled first, because the badge is placed from its right edge by its
    // width.
    badge_->adjustSize();
    badge_->move(width() - 4 - badge_->width(), 4);
    if (remove_) {
        remove_->move(4, 4);
    }
}

void OcrImageTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the tile cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        params_.onSelect();
    }
}

void OcrImageTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (params_.selected) {
        // Four layers of alpha 0.075 stack to about 0.27, cut to the widget's rect because
        // painting cannot go beyond it.
        for (int step = 4; step >= 1; --step) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(theme.colorScheme.primary, 0.3 / 4));
            painter.drawRoundedRect(outer.adjusted(-step, -step, step, step).intersected(QRectF(rect())), kRadius + step,
                                    kRadius + step);
        }
    }
    // The picture starts inside the border: a selected tile 132 wide has an outer width of 130 and
    // an inner one of 126.
    const double border = params_.selected ? 2 : 1;
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    QPainterPath clip;
    clip.addRoundedRect(inner, kInnerRadius, kInnerRadius);
    // The rounded clip holds for the picture and the name band; it has to be restored before the
    // border, which lies outside it.
    painter.save();
    painter.setClipPath(clip);
    // Taken once, so state and image belong together. While the decode is pending neither branch
    // below runs and just the ground shows.
    const OcrThumbnailCache::Entry shown = cache_.entry(*params_.item);
    const QColor ground = theme.colorScheme.surfaceContainerHighest.isValid() ? theme.colorScheme.surfaceContainerHighest
                                                                              : theme.colorScheme.surface;
    painter.fillRect(inner, ground);
    if (shown.state == OcrThumbnailCache::State::ready) {
        painter.drawImage(inner, shown.image, coverSource(shown.image.size(), inner.size()));
    } else if (shown.state == OcrThumbnailCache::State::broken) {
        const QPixmap sign = glyphPixmap(QStringLiteral("broken_image"), 32, hintColor()(theme), devicePixelRatioF());
        // The pixmap is measured in device pixels: at a ratio of 2, one 64 pixels wide is drawn 32
        // wide.
        const QSizeF size = QSizeF(sign.size()) / sign.devicePixelRatio();
        painter.drawPixmap(QRectF(inner.center() - QPointF(size.width() / 2, size.height() / 2), size), sign,
                           QRectF(sign.rect()));
    }
    // The name along the bottom, over a fade to black.
    QFont nameFont = font();
    nameFont.setPixelSize(10);
    // The extra 8 are the 4 above and below the text that nameText takes off again.
    const double band = QFontMetricsF(nameFont).height() + 8;
    const QRectF nameBand(inner.left(), inner.bottom() - band, inner.width(), band);
    QLinearGradient fade(nameBand.topLeft(), nameBand.bottomLeft());
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(1, QColor(0, 0, 0, 179));
    painter.fillRect(nameBand, fade);
    painter.setFont(nameFont);
    painter.setPen(Qt::white);
    const QRectF nameText = nameBand.adjusted(4, 4, -4, -4);
    painter.drawText(nameText, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(params_.item->name, Qt::ElideRight, nameText.width()));
    painter.restore();

    const QColor edge = params_.selected ? theme.colorScheme.primary : withAlpha(statusColour(params_.item->status)(theme), 0.5);
    painter.setPen(QPen(edge, border));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half its width keeps the stroke between outer
    // and inner.
    painter.drawRoundedRect(outer.adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);
}

OcrImageGrid::OcrImageGrid(const QList<ImageItemPtr>& items, int selectedIndex, bool processing, OcrThumbnailCache& cache,
                           std::function<void(int)> onSelect, std::function<void(int)> onRemove, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ocr_debug_grid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < items.size(); ++i) {
        // The callbacks hold the tile's index, which fits only while the list keeps its order;
        // after a removal the later indexes shift. A selectedIndex outside the list selects
        // nothing.
        tiles_.append(new OcrImageTile({.item = items[i],
                                        .selected = i == selectedIndex,
                                        .processing = processing,
                                        .onSelect = [onSelect, i] { onSelect(i); },
                                        .onRemove = [onRemove, i] { onRemove(i); }},
                                       cache, this));
    }
}

int OcrImageGrid::columnsFor(int width)
{
    // Integer division rounded up: 560 gives 699 / 140 = 4 columns, 561 gives 5. A width of zero
    // or less still gives 1, so callers can divide by the result.
    return std::max(1, (std::max(width, 1) + kTileStep - 1) / kTileStep);
}

int OcrImageGrid::heightForWidth(int width) const
{
    if (tiles_.isEmpty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    // With a width of 600 and 6 tiles there are 5 columns, a side of (600 - 32) / 5 = 113.6 and 2
    // rows, so the height is 235.2, rounded up to 236. place() must use the same formula.
    const double side = double(width - kSpacing * (columns - 1)) / columns;
    const int rows = int((tiles_.size() + columns - 1) / columns);
    return int(std::ceil(rows * side + (rows - 1) * kSpacing));
}

QSize OcrImageGrid::sizeHint() const
{
    return {4 * kTileStep, heightForWidth(4 * kTileStep)};
}

void OcrImageGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(width());
}

void OcrImageGrid::place(int width)
{
    const int columns = columnsFor(width);
    const double side = double(width - kSpacing * (columns - 1)) / columns;
    for (int i = 0; i < tiles_.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // Both edges are rounded from exact positions, so errors do not add up along a row. With a
        // side of 113.6 the first tile spans 0 to 114 and the second 122 to 235: widths differ by
        // a pixel, but the gap stays 8.
        const int left = int(std::lround(column * (side + kSpacing)));
        const int top = int(std::lround(row * (side + kSpacing)));
        const int right = int(std::lround(column * (side + kSpacing) + side));
        const int bottom = int(std::lround(row * (side + kSpacing) + side));
        tiles_[i]->setGeometry(left, top, right - left, bottom - top);
    }
    const int wanted = heightForWidth(width);
    // Setting the minimum height makes the parent lay out again, so it is done only on a change.
    if (minimumHeight() != wanted) {
        setMinimumHeight(wanted);
    }
}

} // namespace tolvane
