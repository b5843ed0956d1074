#include "features/chat/presentation/message/message_cancellation_block.h"

#include "core/widgets/box_layout.h"
#include "core/widgets/theme_context.h"
#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/message_glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr int kPadding = 10;
constexpr qreal kRadius = 8;
constexpr double kTint = 0.08;
}  // namespace

MessageCancellationBlock::MessageCancellationBlock(const RunCancellation& cancellation, QWidget* parent)
    : QWidget(parent), color_(statusVisual(this).warning)
{
    setObjectName(QStringLiteral("message_cancellation_block"));
    auto* row = rowLayout(this, {kPadding, kPadding, kPadding, kPadding}, 0);
    row->addWidget(glyphLabel(QStringLiteral("cancel"), kIconSize, color_), 0, Qt::AlignTop);
    row->addSpacing(kIconGap);
    auto* text = new QLabel(cancellationReasonText(cancellation.reason));
    text->setObjectName(QStringLiteral("message_cancellation_reason"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(1);
    QFont font = text->font();
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color_.name(QColor::HexArgb)));
    row->addWidget(text, 1);
}

void MessageCancellationBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color_;
    tint.setAlphaF(kTint);
    painter.setBrush(tint);
    painter.setPen(QPen(color_, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace tolvane
