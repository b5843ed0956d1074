/*
 * Paints one line of text on a rounded tint. The size hint and the painting both measure with
 * chipFont(), so text that fits the hint is drawn whole and longer text is cut with an ellipsis.
 */
#include "features/run_workspace/file_changes/presentation/file_change_chip.h"

#include "features/run_workspace/file_changes/presentation/file_changes_look.h"

#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>

namespace tolvane {

FileChangeChip::FileChangeChip(QString text, Look look, QWidget* parent)
    : QWidget(parent)
    , text_(std::move(text))
    , look_(std::move(look))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

QFont FileChangeChip::chipFont() const
{
    if (look_.monospace)
        return fileChangesMonospaceFont(look_.fontSize, look_.weight);
    QFont font = this->font();
    // Pixel sizes are whole numbers, so 10.5 becomes 10.
    font.setPixelSize(int(look_.fontSize));
    font.setWeight(QFont::Weight(look_.weight));
    return font;
}

QSize FileChangeChip::sizeHint() const
{
    const QFontMetrics metrics(chipFont());
    // Text 40 wide asks for 40 + 14 + 1 = 55; text 200 wide is capped at 120, leaving 106 inside
    // the padding.
    const int width = metrics.horizontalAdvance(text_) + 2 * look_.paddingX + 1;
    return {qMin(width, look_.maxWidth), metrics.height() + 2 * look_.paddingY};
}

void FileChangeChip::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.fill(theme));
    const QRectF box = QRectF(rect());
    // A box 17 high limits a radius of 10 to 8.5, giving round ends.
    const double radius = qMin(look_.radius, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(chipFont());
    painter.setPen(look_.text(theme));
    const QRect inner = rect().adjusted(look_.paddingX, 0, -look_.paddingX, 0);
    painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(chipFont()).elidedText(text_, Qt::ElideRight, inner.width()));
}

ColorFn fileChangesTint(ColorFn color, double opacity)
{
    // Keeps the colour function, so the tint follows the theme it is given.
    return [color = std::move(color), opacity](const ThemeData& theme) { return scaledAlpha(color(theme), opacity); };
}

} // namespace tolvane
