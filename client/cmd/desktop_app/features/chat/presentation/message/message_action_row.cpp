#include "features/chat/presentation/message/message_action_row.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "features/chat/presentation/message/message_bubble_rules.h"
#include "features/chat/presentation/message/message_glyph.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kUserSpacing = 4;
constexpr int kAssistantSpacing = 8;
constexpr int kAssistantRunSpacing = 4;
constexpr int kRatingGap = 8;
}  // namespace

MessageActionRow::MessageActionRow(const ChatMessage& message, const QString& visibleText,
    std::shared_ptr<const MessageBubbleSeams> seams, const MessageBubbleEnvironment& environment, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams))
{
    if (message.role == MessageRole::user) {
        setObjectName(QStringLiteral("message_user_actions"));
        buildUserRow(message, visibleText, environment);
    } else {
        setObjectName(QStringLiteral("message_assistant_actions"));
        buildAssistantRow(message, visibleText, environment);
    }
}

QWidget* MessageActionRow::copyButton(const QString& visibleText, const QColor& color)
{
    QToolButton* copy = messageActionButton(QStringLiteral("content_copy"), tolvane::tr(QStringLiteral("common.copy"),
        QStringLiteral("复制")), QStringLiteral("message_copy"), color);
    connect(copy, &QToolButton::clicked, this, [this, visibleText] {
        if (seams_->copy) {
            seams_->copy(visibleText);
        }
    });
    return copy;
}

QWidget* MessageActionRow::forkButton(const ChatMessage& message, const MessageBubbleEnvironment& environment,
    const QColor& color)
{
    if (environment.generating || message.id.isEmpty()) {
        return nullptr;
    }
    QToolButton* fork = messageActionButton(QStringLiteral("call_split"), tolvane::tr(QStringLiteral("llm.thread_branch.action")),
        MCPDebugKeys::llmForkFromMessage(message.id), color);
    const QString id = message.id;
    connect(fork, &QToolButton::clicked, this, [this, id] {
        if (seams_->fork) {
            seams_->fork(id);
        }
    });
    return fork;
}

void MessageActionRow::buildUserRow(const ChatMessage& message, const QString& visibleText,
    const MessageBubbleEnvironment& environment)
{
    const QColor color = themeOf(this).colorScheme.onPrimary;
    auto* row = rowLayout(this, {0, 0, 0, 0}, kUserSpacing);
    row->addStretch(1);
    row->addWidget(copyButton(visibleText, color));
    if (QWidget* fork = forkButton(message, environment, color)) {
        row->addWidget(fork);
    }
}

void MessageActionRow::buildAssistantRow(const ChatMessage& message, const QString& visibleText,
    const MessageBubbleEnvironment& environment)
{
    const ThemeData& theme = themeOf(this);
    const QColor muted = theme.colorScheme.onSurfaceVariant;
    auto* flow = new FlowLayout(kAssistantSpacing, kAssistantRunSpacing, this);

    if (const int tokens = messageTokenCount(message); tokens >= 1) {
        auto* count = new QLabel(tolvane::tr(QStringLiteral("chat.message.token_count"), QStringLiteral("{count} 个 token"),
            {{QStringLiteral("count"), tokens}}));
        count->setObjectName(QStringLiteral("message_token_count"));
        count->setTextFormat(Qt::PlainText);
        QFont font = count->font();
        font.setPixelSize(int(theme.textTheme.bodySmall.size));
        count->setFont(font);
        count->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(muted.name(QColor::HexArgb)));
        count->setFixedHeight(kMessageActionSize);
        flow->addWidget(count);
    }
    flow->addWidget(copyButton(visibleText, muted));
    const QString id = message.id;
    if (canRegenerate(message)) {
        QToolButton* regenerate = messageActionButton(QStringLiteral("refresh"),
            tolvane::tr(QStringLiteral("chat.action.regenerate"), QStringLiteral("重新生成")), QStringLiteral("message_regenerate"),
            muted);
        connect(regenerate, &QToolButton::clicked, this, [this, id] {
            if (seams_->regenerate) {
                seams_->regenerate(id);
            }
        });
        flow->addWidget(regenerate);
    }
    if (QWidget* fork = forkButton(message, environment, muted)) {
        flow->addWidget(fork);
    }
    auto* gap = new QWidget;
    gap->setFixedSize(kRatingGap, 1);
    flow->addWidget(gap);

    const std::optional<int> rating = message.rating;
    QToolButton* like = messageActionButton(rating == 1 ? QStringLiteral("thumb_up") : QStringLiteral("thumb_up_off_alt"),
        tolvane::tr(QStringLiteral("chat.action.like"), QStringLiteral("点赞")), QStringLiteral("message_like"),
        rating == 1 ? theme.colorScheme.primary : muted);
    connect(like, &QToolButton::clicked, this, [this, id, rating] {
        if (seams_->rate) {
            seams_->rate(id, ratingAfterLike(rating));
        }
    });
    flow->addWidget(like);
    QToolButton* dislike = messageActionButton(
        rating == -1 ? QStringLiteral("thumb_down") : QStringLiteral("thumb_down_off_alt"),
        tolvane::tr(QStringLiteral("chat.action.dislike"), QStringLiteral("点踩")), QStringLiteral("message_dislike"),
        rating == -1 ? theme.colorScheme.error : muted);
    connect(dislike, &QToolButton::clicked, this, [this, id, rating] {
        if (seams_->rate) {
            seams_->rate(id, ratingAfterDislike(rating));
        }
    });
    flow->addWidget(dislike);
}

}  // namespace tolvane
