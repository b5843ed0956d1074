#include "features/chat/presentation/message/message_waiting_block.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/theme_context.h"
#include "features/chat/presentation/message/message_glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 8;
constexpr int kPadding = 10;
constexpr int kButtonPadding = 4;
constexpr qreal kRadius = 8;
constexpr double kTint = 0.08;
}  // namespace

MessageWaitingBlock::MessageWaitingBlock(MessageWait waiting, std::shared_ptr<const MessageBubbleSeams> seams,
    const MessageBubbleEnvironment& environment, QWidget* parent)
    : QWidget(parent), color_(statusVisual(this).warning)
{
    setObjectName(QStringLiteral("message_waiting_block"));
    const bool pointsToWorkspace = environment.runWorkspaceOpenable && seams->openRunWorkspace;
    const int vertical = pointsToWorkspace ? kButtonPadding : kPadding;
    auto* row = rowLayout(this, {kPadding, vertical, kPadding, vertical}, 0);
    row->addWidget(glyphLabel(QStringLiteral("pause_circle_outline"), kIconSize, color_), 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    auto* text = new QLabel(waitingStatusText(waiting));
    text->setObjectName(QStringLiteral("message_waiting_status"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(1);
    QFont font = text->font();
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color_.name(QColor::HexArgb)));
    row->addWidget(text, 1, Qt::AlignVCenter);
    // Beside the conversation the workspace is in sight already; only a hidden one needs a way there.
    if (pointsToWorkspace) {
        QPushButton* open = appButton(ButtonVariant::text,
            tolvane::tr(QStringLiteral("llm.run_workspace.title"), QStringLiteral("执行工作区")),
            QStringLiteral("llm_message_open_run_workspace"));
        connect(open, &QPushButton::clicked, this, [seams] { seams->openRunWorkspace(); });
        row->addWidget(open, 0, Qt::AlignVCenter);
    }
}

void MessageWaitingBlock::paintEvent(QPaintEvent*)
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
