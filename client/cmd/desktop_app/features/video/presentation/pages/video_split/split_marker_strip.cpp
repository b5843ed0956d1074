/*
 * Draws a rounded track with a thin accent line and keeps a row of child buttons on it, one for
 * each split point. setPoints is the single way in for data: it stores the points and the total,
 * makes missing buttons, hides spare ones and places them, and a resize only places them again. A
 * click passes the button's index to the onRemove callback; the strip does not change its own
 * points, so the owner has to send the new list back.
 */
#include "features/video/presentation/pages/video_split/split_marker_strip.h"

#include "features/video/domain/video_format_utils.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>

namespace tolvane {

namespace {

class SplitMarker : public QAbstractButton {
public:
    SplitMarker(ColorFn accent, QWidget* parent) : QAbstractButton(parent), accent_(std::move(accent))
    {
        setCursor(Qt::PointingHandCursor);
        // 52 high in a strip of 60; placeMarkers puts it at y = 4, which leaves 4 free above and
        // below.
        setFixedSize(SplitMarkerStrip::kMarkerWidth, SplitMarkerStrip::kHeight - 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor accent = accent_(themeOf(this));
        // The hover shade depends on underMouse() at paint time, which is why entering and leaving
        // each request a repaint.
        painter.setBrush(underMouse() ? accent.darker(115) : accent);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        const ThemeData& theme = themeOf(this);
        const QColor mark = theme.colorScheme.onSecondary.isValid() ? theme.colorScheme.onSecondary : QColor(Qt::white);
        painter.drawPixmap(QPointF(2, 4), glyphPixmap(QStringLiteral("close"), 12, mark, devicePixelRatioF()));
    }
    void enterEvent(QEnterEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    ColorFn accent_;
};

}  // namespace

SplitMarkerStrip::SplitMarkerStrip(QList<Micros> points, Micros total, ColorFn accent, std::function<void(int)> onRemove,
                                   QWidget* parent)
    : QWidget(parent), accent_(std::move(accent)), onRemove_(std::move(onRemove))
{
    setObjectName(QStringLiteral("video_split_marker_strip"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setPoints(std::move(points), total);
}

void SplitMarkerStrip::setPoints(QList<Micros> points, Micros total)
{
    points_ = std::move(points);
    total_ = total;
    // Buttons are reused and never deleted here, so a removal that leads back to setPoints from
    // within a button's click does not destroy the button still sending the signal. Each one
    // captures its index, not a time, so button 1 removes whatever point is second at that moment.
    for (int i = int(markers_.size()); i < points_.size(); ++i) {
        auto* marker = new SplitMarker(accent_, this);
        marker->setObjectName(QStringLiteral("video_split_point_") + QString::number(i));
        connect(marker, &QAbstractButton::clicked, this, [this, i] {
            if (onRemove_) {
                onRemove_(i);
            }
        });
        markers_.append(marker);
    }
    for (int i = 0; i < markers_.size(); ++i) {
        const bool stands = i < points_.size();
        // Also shows the new buttons: a child created after its parent is visible stays hidden
        // until told otherwise.
        markers_[i]->setVisible(stands);
        if (stands) {
            markers_[i]->setToolTip(video_tools::formatDuration(points_[i]));
        }
    }
    placeMarkers();
    update();
}

double SplitMarkerStrip::markerOffset(int stripWidth, Micros point, Micros total)
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    // A total under one millisecond counts as zero and puts the markers at the left edge instead
    // of dividing by zero.
    const auto totalMs = duration_cast<milliseconds>(total).count();
    const double share = totalMs == 0 ? 0.0
                                      : std::clamp(double(duration_cast<milliseconds>(point).count()) / double(totalMs), 0.0, 1.0);
    // In a strip 416 wide the free width is 400, so a point at 30 s of 120 s has its left edge at
    // 100. A strip narrower than a marker gives 0.
    return std::max(stripWidth - kMarkerWidth, 0) * share;
}

void SplitMarkerStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMarkers();
}

void SplitMarkerStrip::placeMarkers()
{
    // Bounded by both lists, as there can be more buttons than points after a removal.
    for (int i = 0; i < markers_.size() && i < points_.size(); ++i) {
        markers_[i]->move(int(markerOffset(width(), points_[i], total_)), 4);
    }
}

void SplitMarkerStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colorScheme.surfaceContainerHighest);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setBrush(scaledAlpha(accent_(themeOf(this)), 0.35));
    painter.drawRoundedRect(QRectF(0, height() / 2.0 - 2, width(), 4), 2, 2);
}

}  // namespace tolvane
