/*
 * Lays out a glyph and a wrapping text in one row and paints the tinted, outlined card behind
 * them. The warning colour is taken once, at construction, and shared by the glyph, the text and
 * paintEvent, so the three match.
 */
#include "features/chat/presentation/message/message_notice_block.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "features/chat/presentation/message/message_glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr qreal kRadius = 8;
constexpr double kTint = 0.08;
}  // namespace

MessageNoticeBlock::MessageNoticeBlock(const Look& look, const QString& text, QWidget* parent)
    : QWidget(parent), color_(statusVisual(this).warning)
{
    setObjectName(look.objectName);
    row_ = rowLayout(this, {kPadding, look.verticalPadding, kPadding, look.verticalPadding}, 0);
    row_->addWidget(glyphLabel(look.glyph, kIconSize, color_), 0, look.glyphAlignment);
    row_->addSpacing(kIconGap);
    auto* line = new QLabel(text);
    line->setObjectName(look.textObjectName);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    // An explicit minimum overrides the label's own size hint, so a long word cannot force the
    // bubble wider.
    line->setMinimumWidth(1);
    QFont font = line->font();
    font.setWeight(QFont::Medium);
    line->setFont(font);
    line->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color_.name(QColor::HexArgb)));
    // The text takes the spare width; a widget that a subclass appends with stretch 0 stays at the
    // row's end.
    row_->addWidget(line, 1, look.textAlignment);
}

void MessageNoticeBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color_;
    tint.setAlphaF(kTint);
    painter.setBrush(tint);
    painter.setPen(QPen(color_, 1));
    // The half-pixel inset keeps the 1-pixel outline whole inside the widget: at a width of 100 it
    // runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace tolvane
