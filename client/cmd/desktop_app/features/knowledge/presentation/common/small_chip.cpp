/*
 * Paints one centred text on a rounded fill, asking the theme for both colours at each paint, and
 * measures its width with the same font it paints with.
 */
#include "features/knowledge/presentation/common/small_chip.h"

#include "core/i18n/translated_texts.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QPainter>

namespace tolvane {

namespace {

constexpr int kPaddingX = 8;
constexpr int kHeight = 20;
constexpr double kRadius = 6;
constexpr double kFontSize = 11;

} // namespace

SmallChip::SmallChip(QString text, ColorFn fill, ColorFn foreground, QWidget* parent)
    : QWidget(parent)
    , text_(std::move(text))
    , fill_(std::move(fill))
    , foreground_(std::move(foreground))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reads the member, because the parameter of the same name has been moved from.
    setAccessibleName(text_);
}

void SmallChip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    text_ = TranslatedTexts::reworded(text_);
    // The new wording may be wider or narrower, so the layout must ask sizeHint again, not just
    // repaint.
    updateGeometry();
    update();
}

QSize SmallChip::sizeHint() const
{
    // A text 40 pixels wide gives a chip of 40 + 2 * 8 = 56 by 20.
    return {QFontMetrics(chipFont()).horizontalAdvance(text_) + 2 * kPaddingX, kHeight};
}

QFont SmallChip::chipFont() const
{
    QFont small = font();
    small.setPointSizeF(kFontSize);
    return small;
}

void SmallChip::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_(theme));
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(foreground_(theme));
    painter.setFont(chipFont());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace tolvane
