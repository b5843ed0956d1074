/*
 * Lays out one agent message as a row of icon, texts and buttons, all of it in the constructor.
 * The direction flag decides which thread id is the peer, which arrow is drawn and whether read
 * state matters, while attention and unread status then override the icon. The row has no way to
 * update itself: a changed message or mark-read state needs a new item. Clicks go out through the
 * two callbacks handed in, and an empty mark-read callback is itself a state, drawn as a spinner.
 */
#include "features/thread_tools/collaboration/collaboration_activity_item.h"

#include "features/thread_tools/collaboration/collaboration_labels.h"
#include "core/i18n/joined_text.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kActivityItemSpinnerStroke = 2;
constexpr int kRowSpacing = 12;
constexpr int kDenseGap = 2;

// Shared by the icon choice and the mark-read button so that both agree. An outgoing message does
// not count as unread here, whatever read status it carries.
bool isUnreadIncoming(const llm::AgentMessage& message, bool isOutgoing)
{
    return !isOutgoing && message.read_status() == llm::AGENT_MESSAGE_READ_STATUS_UNREAD;
}

} // namespace

QString CollaborationActivityItem::titleOf(const llm::AgentMessage& message, bool isOutgoing)
{
    QStringList parts{isOutgoing ? tolvane::tr(QStringLiteral("llm.collaboration.outgoing"))
                                 : tolvane::tr(QStringLiteral("llm.collaboration.incoming"))};
    if (const std::optional<QString> kind = agentMessageKindLabel(message.kind()))
        parts.append(*kind);
    // Execution status takes precedence, and the delivery status stands in when no execution
    // status was set. An incoming, unread, delivered delegation without execution status thus
    // joins four parts: incoming, delegation, delivered, unread. Once it runs, the third part
    // becomes running.
    parts.append(message.execution_status() == llm::AGENT_MESSAGE_EXECUTION_STATUS_UNSPECIFIED
            ? agentMessageStatusLabel(message.status())
            : agentMessageExecutionLabel(message.execution_status()));
    if (!isOutgoing) {
        parts.append(message.read_status() == llm::AGENT_MESSAGE_READ_STATUS_UNREAD
                ? tolvane::tr(QStringLiteral("llm.collaboration.read.unread"), QStringLiteral("未读"))
                : tolvane::tr(QStringLiteral("llm.collaboration.read.read"), QStringLiteral("已读")));
    }
    return joinedParts(parts, QStringLiteral(" · "));
}

CollaborationActivityItem::CollaborationActivityItem(llm::AgentMessage message, bool isOutgoing,
    OpenThread onOpenThread, MarkRead onMarkRead, QWidget* parent)
    : QWidget(parent)
    , message_(std::move(message))
{
    setObjectName(QStringLiteral("llm_thread_collaboration_item_") + QString::fromStdString(message_.message_id()));
    const QString peer = QString::fromStdString(isOutgoing ? message_.target_thread_id() : message_.source_thread_id());
    auto* row = rowLayout(this, {0, 0, 0, 0}, kRowSpacing);

    QString glyph = isOutgoing ? QStringLiteral("call_made") : QStringLiteral("call_received");
    ColorFn iconColor = onSurfaceVariant();
    // Attention is tested before unread, so an unread message that needs attention shows the
    // warning icon. It still gets its mark-read button, because that is decided separately below.
    if (message_.needs_attention()) {
        glyph = QStringLiteral("warning");
        iconColor = [](const ThemeData& theme) { return theme.colorScheme.error; };
    } else if (isUnreadIncoming(message_, isOutgoing)) {
        glyph = QStringLiteral("mark_email_unread");
    }
    auto* icon = glyphLabel(glyph, kIconSize, iconColor, QStringLiteral("llm_thread_collaboration_icon"));
    icon->setProperty("glyph", glyph);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = columnLayout(kDenseGap);
    texts->addWidget(themedLabel(titleOf(message_, isOutgoing), styleLook(&TextTheme::bodyMedium, onSurface()),
        QStringLiteral("llm_thread_collaboration_title")));
    texts->addWidget(themedElidedLabel(peer, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    texts->addWidget(themedElidedLabel(QString::fromStdString(message_.content()), kContentLines,
        styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("llm_thread_collaboration_content")));
    row->addLayout(texts, 1);

    if (isUnreadIncoming(message_, isOutgoing)) {
        auto* mark = appIconButton(IconButtonVariant::standard, QStringLiteral("mark_email_read"),
            tolvane::tr(QStringLiteral("llm.collaboration.mark_read"), QStringLiteral("标记为已读")),
            MCPDebugKeys::llmThreadCollaborationMarkRead(QString::fromStdString(message_.message_id())));
        // Nothing is connected in this branch, so the button cannot send a second request for the
        // same message.
        if (!onMarkRead) {
            mark->setText(QString());
            mark->setEnabled(false);
            auto* spinner = new CircularProgress(kSpinnerSize, kActivityItemSpinnerStroke, QColor(), mark);
            // One offset serves both axes, which centres the spinner in a square button: a width
            // of 40 gives (40 - 16) / 2 = 12.
            const int offset = int((mark->width() - kSpinnerSize) / 2);
            spinner->setGeometry(offset, offset, int(kSpinnerSize), int(kSpinnerSize));
        } else {
            // The callback is copied into the lambda because the parameter is gone by the time of
            // a click; the message comes from the member for the same reason.
            connect(mark, &QToolButton::clicked, this, [this, onMarkRead] { onMarkRead(message_); });
        }
        row->addWidget(mark, 0, Qt::AlignTop);
    }
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"),
        tolvane::tr(QStringLiteral("llm.collaboration.open_thread"), QStringLiteral("打开会话")),
        MCPDebugKeys::llmThreadCollaborationOpen(peer));
    // Without a peer id there is no thread to look up, so the button stays visible but disabled.
    open->setEnabled(!peer.isEmpty());
    connect(open, &QToolButton::clicked, this, [peer, onOpenThread] {
        if (onOpenThread)
            onOpenThread(peer);
    });
    row->addWidget(open, 0, Qt::AlignTop);
}

} // namespace tolvane
