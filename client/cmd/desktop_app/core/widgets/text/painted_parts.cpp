#include "core/widgets/text/painted_parts.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace tolvane {

// The layout's item of a part: it answers for it as the label's widget item did, and keeps where
// the layout placed it.
class PlacedPart final : public QLayoutItem {
public:
    explicit PlacedPart(PaintedPart& part) : part_(part) {}

    QSize sizeHint() const override
    {
        return part_.sizeHint().expandedTo(part_.minimumSize()).boundedTo(part_.maximumSize());
    }
    QSize minimumSize() const override { return part_.minimumSize(); }
    QSize maximumSize() const override { return part_.maximumSize(); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return part_.hasHeightForWidth(); }
    int heightForWidth(int width) const override { return part_.heightForWidth(width); }
    QRect geometry() const override { return part_.geometry_; }
    void setGeometry(const QRect& rect) override
    {
        // As a widget's item places a widget given no alignment: in the middle of a room larger
        // than the widget can grow.
        const QSize size = rect.size().boundedTo(part_.maximumSize());
        const QRect placed(QPoint(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2), size);
        if (placed != part_.geometry_) {
            part_.host_->update(part_.geometry_);
            part_.geometry_ = placed;
            part_.host_->update(placed);
        }
    }

private:
    PaintedPart& part_;
};

namespace {

// A layout keeps the measures of its items until it is told they changed; the text's column is a
// layout inside the row's.
void invalidateAll(QLayout* layout)
{
    if (layout == nullptr) {
        return;
    }
    layout->invalidate();
    for (int i = 0; QLayoutItem* item = layout->itemAt(i); ++i) {
        invalidateAll(item->layout());
    }
}

// The look's font as the label took it: what the look leaves unset comes from the row's font.
QFont shownFont(const QWidget* host, const QFont& font)
{
    return font.resolve(host->font());
}

// A palette in which the role a themed label paints its text in holds the text's colour.
QPalette inkedPalette(const QWidget* host, const QColor& ink)
{
    QPalette palette = host->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::BrightText, ink);
    }
    return palette;
}

}  // namespace

QLayoutItem* PaintedPart::item()
{
    return new PlacedPart(*this);
}

void PaintedPart::paint(QPainter& painter) const
{
    if (geometry_.isEmpty()) {
        return;
    }
    painter.save();
    painter.setClipRect(geometry_, Qt::IntersectClip);
    painter.translate(geometry_.topLeft());
    paintInside(painter);
    painter.restore();
}

QSize PaintedPart::maximumSize() const
{
    return fixed_.isValid() ? fixed_ : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

int PaintedPart::heightForWidth(int) const
{
    return -1;
}

void PaintedPart::remeasure()
{
    invalidateAll(host_->layout());
    host_->updateGeometry();
    host_->update();
}

void restyleParts(const std::vector<PaintedPart*>& parts)
{
    bool remeasured = false;
    for (PaintedPart* part : parts) {
        if (part->restyle() && !remeasured) {
            part->remeasure();
            remeasured = true;
        }
    }
    if (!parts.empty() && !remeasured) {
        parts.front()->host_->update();
    }
}

PaintedGlyph::PaintedGlyph(QWidget* host, QString glyph, double size, ColorFn color)
    : PaintedPart(host, QSize(int(std::ceil(size)), int(std::ceil(size)))), glyph_(std::move(glyph)), size_(size), color_(std::move(color))
{
}

void PaintedGlyph::paintInside(QPainter& painter) const
{
    QPixmap pixmap = glyphPixmap(glyph_, size_, color_(themeOf(host())), host()->devicePixelRatioF());
    QStyle* style = host()->style();
    if (!host()->isEnabled()) {
        QStyleOption option;
        option.initFrom(host());
        pixmap = style->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    style->drawItemPixmap(&painter, QRect(QPoint(0, 0), geometry().size()),
                          QStyle::visualAlignment(host()->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter), pixmap);
}

PaintedText::PaintedText(QWidget* host, QString text, TextLookFn look) : PaintedPart(host), text_(std::move(text)), lookOf_(std::move(look))
{
    restyle();
}

bool PaintedText::restyle()
{
    TextLook look = lookOf_(themeOf(host()));
    look.font = shownFont(host(), look.font);
    const bool measuresOtherwise = look.font != look_.font;
    if (measuresOtherwise) {
        hint_.reset();
        least_.reset();
        heightAt_.reset();
    }
    look_ = std::move(look);
    return measuresOtherwise;
}

namespace {

// A label's alignment of plain text (its default), for the text's own direction.
int labelTextFlags(const QString& text)
{
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextExpandTabs | Qt::TextWordWrap;
}

}  // namespace

QSize PaintedText::sizeForWidth(int width) const
{
    // As a word-wrapped label without margins measures its plain text: with no width given, it
    // tries a line of 80 average characters, then half and a quarter of it while the text stays
    // within four and two lines.
    const QFontMetrics metrics(look_.font);
    const int flags = labelTextFlags(text_) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const bool tryWidth = width < 0;
    if (tryWidth) {
        width = std::min(metrics.averageCharWidth() * 80, QWIDGETSIZE_MAX);
    }
    QRect bounds = metrics.boundingRect(0, 0, width, 2000, flags, text_);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2) {
        bounds = metrics.boundingRect(0, 0, width / 2, 2000, flags, text_);
    }
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4) {
        bounds = metrics.boundingRect(0, 0, width / 4, 2000, flags, text_);
    }
    return bounds.size().expandedTo({0, 0});
}

QSize PaintedText::sizeHint() const
{
    if (!hint_) {
        hint_ = sizeForWidth(-1);
    }
    return *hint_;
}

QSize PaintedText::minimumSize() const
{
    if (!least_) {
        // Its longest word wide, and one line high.
        least_ = QSize(sizeForWidth(0).width(), std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), sizeHint().height()));
    }
    return *least_;
}

int PaintedText::heightForWidth(int width) const
{
    if (!heightAt_ || heightAt_->first != width) {
        heightAt_ = std::pair{width, sizeForWidth(width).height()};
    }
    return heightAt_->second;
}

void PaintedText::paintInside(QPainter& painter) const
{
    painter.setFont(look_.font);
    const int direction = text_.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    host()->style()->drawItemText(&painter, QRect(QPoint(0, 0), geometry().size()), labelTextFlags(text_) | direction,
                                  inkedPalette(host(), look_.color), host()->isEnabled(), text_, QPalette::BrightText);
}

PaintedElidedText::PaintedElidedText(QWidget* host, QString text, int maxLines, TextLookFn look)
    : PaintedPart(host), text_(std::move(text)), maxLines_(std::max(1, maxLines)), lookOf_(std::move(look))
{
    restyle();
}

bool PaintedElidedText::restyle()
{
    TextLook look = lookOf_(themeOf(host()));
    look.font = shownFont(host(), look.font);
    const bool measuresOtherwise = look.font != look_.font;
    if (measuresOtherwise) {
        linesAt_.reset();
        lineSpacing_ = QFontMetrics(look.font).lineSpacing();
    }
    look_ = std::move(look);
    return measuresOtherwise;
}

void PaintedElidedText::setMaxLines(int maxLines)
{
    maxLines = std::max(1, maxLines);
    if (maxLines != maxLines_) {
        maxLines_ = maxLines;
        linesAt_.reset();
        remeasure();
    }
}

QStringList PaintedElidedText::linesAt(int width) const
{
    if (!linesAt_ || linesAt_->first != width) {
        linesAt_ = std::pair{width, wrappedLines(text_, look_.font, width, maxLines_)};
    }
    return linesAt_->second;
}

QSize PaintedElidedText::sizeHint() const
{
    const int width = std::min(QFontMetrics(look_.font).horizontalAdvance(text_) + 1, 480);
    return {width, heightForWidth(width)};
}

QSize PaintedElidedText::minimumSize() const
{
    return {0, lineSpacing_};
}

int PaintedElidedText::heightForWidth(int width) const
{
    return int(std::max<qsizetype>(1, linesAt(width).size())) * lineSpacing_;
}

void PaintedElidedText::paintInside(QPainter& painter) const
{
    painter.setFont(look_.font);
    painter.setPen(look_.color);
    const int width = geometry().width();
    int y = 0;
    for (const QString& line : linesAt(width)) {
        painter.drawText(QRect(0, y, width, lineSpacing_), int(Qt::AlignLeft | Qt::AlignVCenter), line);
        y += lineSpacing_;
    }
}

}  // namespace tolvane
