#include "core/widgets/text/elided_label.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QTextLayout>

namespace tolvane {

ElidedLabel::ElidedLabel(QString text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), maxLines_(qMax(1, maxLines))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text_);
}

void ElidedLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor& color)
{
    color_ = color;
    themedColor_ = {};
    update();
}

void ElidedLabel::setColor(std::function<QColor(const ThemeData&)> color)
{
    themedColor_ = std::move(color);
    update();
}

void ElidedLabel::setMaxLines(int maxLines)
{
    maxLines_ = qMax(1, maxLines);
    updateGeometry();
    update();
}

void ElidedLabel::setOneLineCut(Qt::TextElideMode cut)
{
    oneLineCut_ = cut;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines, Qt::TextElideMode oneLineCut)
{
    QStringList lines;
    if (width <= 0 || text.isEmpty()) {
        return lines;
    }
    const QFontMetrics metrics(font);
    if (maxLines <= 1) {
        // One line is the whole text cut to fit: no line breaking to work out.
        return {metrics.elidedText(text.simplified(), oneLineCut, width)};
    }
    // A line break of the text ends its line: each paragraph is laid out on lines of its own. A
    // text layout would take the break for a character on the line, which the painter then breaks
    // at, drawing two lines in the room of one.
    QString rest = text;
    rest.remove(QLatin1Char('\r'));
    const QStringList paragraphs = rest.split(QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs.at(p);
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) {
                break;
            }
            line.setLineWidth(width);
            const bool lastParagraph = p == paragraphs.size() - 1;
            if (lines.size() == maxLines - 1 && (!lastParagraph || line.textStart() + line.textLength() < paragraph.size())) {
                // The last allowed line takes the rest of the text, cut to fit.
                const QString remaining = (QStringList{paragraph.mid(line.textStart())} + paragraphs.mid(p + 1)).join(QLatin1Char(' '));
                lines << metrics.elidedText(remaining.simplified(), Qt::ElideRight, width);
                layout.endLayout();
                return lines;
            }
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

QStringList ElidedLabel::linesAt(int width) const
{
    // Layouts ask for the height and paints for the lines many times at one width (a slide
    // repaints every frame): the lines are worked out again only when something they depend on
    // changed.
    const QFont shownFont = font();
    if (!cache_ || cache_->width != width || cache_->text != text_ || cache_->maxLines != maxLines_ ||
        cache_->cut != oneLineCut_ || cache_->font != shownFont) {
        cache_ = LineCache{width, text_, maxLines_, oneLineCut_, shownFont,
                           wrappedLines(text_, shownFont, width, maxLines_, oneLineCut_)};
    }
    return cache_->lines;
}

int ElidedLabel::heightForWidth(int width) const
{
    const int count = qMax<qsizetype>(1, linesAt(width).size());
    return count * QFontMetrics(font()).lineSpacing();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = qMin(metrics.horizontalAdvance(text_) + 1, 480);
    return {width, heightForWidth(width)};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(font()).lineSpacing()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = themedColor_ ? themedColor_(themeOf(this)) : color_;
    painter.setPen(color.isValid() ? color : palette().color(QPalette::WindowText));
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    int y = 0;
    for (const auto& line : linesAt(width())) {
        painter.drawText(QRect(0, y, width(), lineHeight), int(alignment_ | Qt::AlignVCenter), line);
        y += lineHeight;
    }
}

}  // namespace tolvane
