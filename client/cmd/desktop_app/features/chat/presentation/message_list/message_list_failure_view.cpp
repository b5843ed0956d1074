/*
 * Shows a load error as an icon, a title, the error text and a retry button, stacked in one
 * centred column. The constructor builds the column once; afterwards setErrorText changes only the
 * message, while the theme watcher and the width form restyle the same widgets in place. Each
 * resize recomputes the column's width cap through fitWidth.
 */
#include "features/chat/presentation/message_list/message_list_failure_view.h"

#include "core/i18n/tr.h"
#include "features/chat/presentation/message_list/centred_content.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tolvane {

namespace {
constexpr int kMinContentWidth = 180;
constexpr int kMaxContentWidth = 420;
// The one breakpoint given to the width form; it changes the number of text lines, not the
// column's width.
constexpr int kCompactWidth = 600;
constexpr int kLinesCompact = 8;
constexpr int kLinesWide = 6;
constexpr int kIconSize = 48;
constexpr int kGap = 12;
}  // namespace

MessageListFailureView::MessageListFailureView(std::function<void()> retry, QWidget* parent)
    : QWidget(parent), content_(new QWidget), icon_(new QLabel), title_(new QLabel)
{
    setObjectName(QStringLiteral("llm_messages_load_failed"));
    // Plain text keeps the label from reading markup into a translated title.
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setBold(true);
    title_->setFont(font);
    QPushButton* button = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
        QStringLiteral("llm_messages_retry"));
    setButtonIcon(button, AppIcon::refresh);
    // An empty std::function throws when called, so a view built without a retry action ignores
    // the press.
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry) {
            retry();
        }
    });

    auto* column = columnLayout(content_, {0, 0, 0, 0}, kGap);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(title_);
    text_ = new ElidedLabel(QString(), kLinesWide);
    text_->setObjectName(QStringLiteral("llm_messages_load_error_text"));
    text_->setAlignment(Qt::AlignHCenter);
    text_->setColor(themeOf(this).colorScheme.onSurfaceVariant);
    column->addWidget(text_);
    column->addWidget(button, 0, Qt::AlignHCenter);

    centreContent(new QVBoxLayout(this), content_);

    // The title's text and the icon's pixmap are set nowhere else. The pixmap has the error colour
    // and the device pixel ratio baked in, so it has to be rendered again when the theme changes.
    watchTheme(this, [this] {
        icon_->setPixmap(iconPixmap(AppIcon::error, kIconSize, statusVisual(this).error, devicePixelRatioF()));
        title_->setText(tolvane::tr(QStringLiteral("llm.messages.load_failed")));
        text_->setColor(themeOf(this).colorScheme.onSurfaceVariant);
    });
    auto* form = new WidthForm(this, {kCompactWidth});
    // Form 0 allows eight lines and the other form six, as a narrower column needs more lines for
    // the same message.
    form->follow(this, [this](int taken) { text_->setMaxLines(taken == 0 ? kLinesCompact : kLinesWide); });
    fitWidth();
}

void MessageListFailureView::setErrorText(const QString& text)
{
    text_->setText(text);
}

void MessageListFailureView::fitWidth()
{
    // Caps the column without forcing its width: a 300 px view gives 300, a 900 px view 420, and a
    // 100 px view still 180.
    content_->setMaximumWidth(std::clamp(width(), kMinContentWidth, kMaxContentWidth));
}

void MessageListFailureView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWidth();
}

}  // namespace tolvane
