#include "features/chat/presentation/message/message_error_block.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/chat/presentation/message/message_glyph.h"
#include "features/chat/presentation/message/stream_failure_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kIconSize = 14;
constexpr int kIconGap = 6;
constexpr int kRetryGap = 8;
constexpr int kRetrySize = 24;
constexpr int kRetryGlyph = 16;
constexpr int kPadding = 10;
constexpr qreal kErrorBlockRadius = 8;
}  // namespace

MessageErrorBlock::MessageErrorBlock(const ChatMessage& message, std::shared_ptr<const MessageBubbleSeams> seams,
    QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)),
      interrupted_(message.status == MessageStatus::connectionInterrupted), failure_(message.failure)
{
    setObjectName(QStringLiteral("message_error_block"));
    const StatusVisualTheme& status = statusVisual(this);
    const bool interrupted = interrupted_;

    auto* row = rowLayout(this, {kPadding, kPadding, kPadding, kPadding}, 0);
    row->addWidget(glyphLabel(QStringLiteral("error_outline"), kIconSize, status.error), 0, Qt::AlignTop);
    row->addSpacing(kIconGap);

    auto* text = new QLabel(failureText());
    text_ = text;
    text->setObjectName(QStringLiteral("llm_stream_failure_message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(1);
    // The text's size and colour are those of the theme in force, once placed and on every change.
    watchTheme(text, [text] {
        const ThemeData& theme = themeOf(text);
        QFont font = text->font();
        font.setPixelSize(int(theme.textTheme.bodySmall.size));
        text->setFont(font);
        text->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                .arg(statusVisualOf(theme).errorText.name(QColor::HexArgb)));
    });
    row->addWidget(text, 1);

    if (interrupted) {
        QToolButton* resume = messageActionButton(QStringLiteral("sync"),
            tolvane::tr(QStringLiteral("stream.resume_watch"), QStringLiteral("恢复监听")), QStringLiteral("llm_resume_watch"),
            status.error);
        connect(resume, &QToolButton::clicked, this, &MessageErrorBlock::resumeWatch);
        row->addWidget(resume, 0, Qt::AlignVCenter);
    }
    if (message.failure && message.failure->retryableWithoutChanges) {
        row->addSpacing(kRetryGap);
        QToolButton* retry = messageActionButton(QStringLiteral("refresh"),
            tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")), QStringLiteral("message_retry"), status.error);
        retry->setFixedSize(kRetrySize, kRetrySize);
        retry->setFont(iconFont(kRetryGlyph));
        const QString id = message.id;
        connect(retry, &QToolButton::clicked, this, [this, id] {
            if (seams_->regenerate) {
                seams_->regenerate(id);
            }
        });
        row->addWidget(retry, 0, Qt::AlignVCenter);
    }
}

QString MessageErrorBlock::failureText() const
{
    return interrupted_ ? tolvane::tr(QStringLiteral("stream.watch_stopped"),
                              QStringLiteral("监听已停止，执行状态尚未确认。请检查连接或登录状态后恢复监听。"))
                        : localizedStreamFailureMessage(failure_);
}

void MessageErrorBlock::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        text_->setText(failureText());
}

void MessageErrorBlock::resumeWatch()
{
    if (!seams_->resumeWatch) {
        return;
    }
    // The bubble may be gone when the answer comes: the context drops the answer then.
    launchGuarded(this, seams_->resumeWatch(), [this](bool prevented) {
        if (prevented && seams_->info) {
            seams_->info(tolvane::tr(QStringLiteral("stream.start_prevented"),
                QStringLiteral("原请求未启动，已阻止迟到执行。现在可以重新发送。")));
        }
    });
}

void MessageErrorBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusVisual(this).errorSurface);
    painter.drawRoundedRect(QRectF(rect()), kErrorBlockRadius, kErrorBlockRadius);
}

}  // namespace tolvane
