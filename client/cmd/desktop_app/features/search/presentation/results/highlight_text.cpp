/*
 * Shows text whose marked runs stand out in the primary colour, drawn through a QTextDocument.
 * rebuild() parses the tags and writes the runs with the colours and font of that moment, so a
 * font, palette or style change has to rebuild the document. Size queries and painting share
 * visibleHeight(), which lays the document out for a width and cuts it at the line limit.
 */
#include "features/search/presentation/results/highlight_text.h"

#include "features/search/presentation/results/search_result_display.h"

#include "core/widgets/theme/theme_context.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace tolvane {

namespace {

// Out of 255, so about 16 percent: the tint stays faint behind text of the same colour.
constexpr int kHighlightAlpha = 40;
constexpr int kHighlightWeight = QFont::DemiBold;

} // namespace

HighlightText::HighlightText(QString text, std::optional<int> maxLines, double lineHeight, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), maxLines_(maxLines), lineHeight_(lineHeight)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(plainText());
    rebuild();
}

void HighlightText::rebuild()
{
    document_.clear();
    document_.setDocumentMargin(0);
    document_.setDefaultFont(font());
    QTextCursor cursor(&document_);
    QTextBlockFormat block;
    // Proportional height is given in percent: a lineHeight_ of 1.5 becomes 150.
    block.setLineHeight(lineHeight_ * 100, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);
    const QColor primary = themeOf(this).colorScheme.primary;
    const QColor text = themeOf(this).colorScheme.onSurface;
    QColor tint = primary;
    tint.setAlpha(kHighlightAlpha);
    for (const MarkedRun& run : parseMarkTags(text_)) {
        QTextCharFormat format;
        format.setForeground(text);
        if (run.marked) {
            format.setForeground(primary);
            format.setBackground(tint);
            format.setFontWeight(kHighlightWeight);
        }
        cursor.insertText(run.text, format);
    }
    setAccessibleName(document_.toPlainText());
    updateGeometry();
    update();
}

QStringList HighlightText::markedRuns() const
{
    QStringList runs;
    for (const MarkedRun& run : parseMarkTags(text_)) {
        if (run.marked)
            runs.append(run.text);
    }
    return runs;
}

// With a limit of 2 and five lines of 20 each, the full height is 100, but the second line ends at
// 40, so 40 is returned. A text shorter than the limit keeps its full height.
int HighlightText::visibleHeight(int width) const
{
    // At least 1, because a negative text width would turn wrapping off.
    document_.setTextWidth(std::max(1, width));
    const int full = static_cast<int>(std::ceil(document_.size().height()));
    if (!maxLines_)
        return full;
    int lines = 0;
    qreal bottom = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        const QPointF origin = document_.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount() && lines < *maxLines_; ++i, ++lines) {
            const QTextLine line = layout->lineAt(i);
            bottom = origin.y() + line.y() + line.height();
        }
    }
    return std::min(full, static_cast<int>(std::ceil(bottom)));
}

int HighlightText::heightForWidth(int width) const
{
    return visibleHeight(width);
}

QSize HighlightText::sizeHint() const
{
    // With no width yet, 400 stands in; otherwise the text would be wrapped at one pixel and the
    // hint would be far too tall.
    const int width = this->width() > 0 ? this->width() : 400;
    return {width, visibleHeight(width)};
}

void HighlightText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // drawContents paints the whole document, so the clip is what hides the lines past the limit.
    painter.setClipRect(QRect(0, 0, width(), visibleHeight(width())));
    document_.setTextWidth(width());
    document_.drawContents(&painter);
}

void HighlightText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        rebuild();
}

} // namespace tolvane
