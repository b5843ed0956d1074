/*
 * Keeps a toolbar button and its count badge in step with two providers, the message list and the
 * panel's visibility. A change in either runs render, which reads both afresh and rebuilds the
 * badge. A click only flips the visibility provider, and the button's new look comes back through
 * that subscription. The badge lies outside the row layout, so placeBadge positions it by hand.
 */
#include "features/conversation_tools/project_files/chat_project_files_button.h"

#include "features/conversation_tools/project_files/count_pill.h"
#include "features/conversation_tools/project_files/project_files_rules.h"
#include "features/chat/state/project_files_visibility.h"

#include "features/chat/state/message_list_providers.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr double kGlyph = 20;

} // namespace

ChatProjectFilesButton::ChatProjectFilesButton(ProviderContainer& container, bool compact, QWidget* parent)
    : QWidget(parent), container_(container), compact_(compact)
{
    setObjectName(QStringLiteral("chat_project_files_button"));
    auto* row = rowLayout(this, {0, 0, 0, 0});
    button_ = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_copy"), QString(),
        QStringLiteral("chat_project_files_toggle"));
    row->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] {
        auto& visible = container_.read(chatProjectFilesVisibleProvider);
        visible.setState(!visible.state());
    });
    // Subscribed once button_ exists, since render uses it without a test. The direct call below
    // gives the first state, before any change arrives.
    listWatch_ = container_.listen(messageListProvider, this, [this] { render(); });
    visibleWatch_ = container_.listen(chatProjectFilesVisibleProvider, this, [this] { render(); });
    render();
}

void ChatProjectFilesButton::setCompact(bool compact)
{
    compact_ = compact;
    if (badge_)
        badge_->setVisible(!compact_);
}

// Tests visibility relative to this widget, so the answer is right even while the toolbar itself
// is not on screen.
bool ChatProjectFilesButton::showsBadgeLabel() const
{
    return badge_ && badge_->isVisibleTo(this);
}

void ChatProjectFilesButton::render()
{
    count_ = int(ProjectFilesRules::collectFiles(container_.read(messageListProvider).messages()).size());
    const bool visible = container_.read(chatProjectFilesVisibleProvider).state();
    const bool hasFiles = count_ > 0;
    if (!hasFiles) {
        button_->setToolTip(tolvane::tr(QStringLiteral("llm.session_files.empty"), QStringLiteral("本次聊天暂无文件")));
    } else if (visible) {
        button_->setToolTip(tolvane::tr(QStringLiteral("llm.session_files.hide"), QStringLiteral("隐藏文件")));
    } else {
        button_->setToolTip(tolvane::tr(QStringLiteral("llm.session_files.show"), QStringLiteral("显示文件")));
    }
    // The button shows only an icon, so its tooltip also serves as the name for screen readers.
    button_->setAccessibleName(button_->toolTip());
    const QColor color = visible ? themeOf(this).colorScheme.primary : themeOf(this).colorScheme.onSurfaceVariant;
    button_->setIcon(QIcon(glyphPixmap(visible ? QStringLiteral("folder_open") : QStringLiteral("folder_copy"), kGlyph,
        color, devicePixelRatioF())));
    button_->setEnabled(hasFiles);

    // The pill takes its count when constructed, so each render replaces it. The pointer is
    // cleared at once because setCompact, showsBadgeLabel and placeBadge use null to mean that
    // there is no badge.
    delete badge_;
    badge_ = nullptr;
    // Built whatever the form, so that a change of form only shows or hides it.
    if (hasFiles) {
        badge_ = new CountPill(count_, this);
        badge_->setObjectName(QStringLiteral("chat_project_files_badge"));
        badge_->setVisible(!compact_);
        // A new count brings no resize event, so the fresh badge has to be placed here.
        placeBadge();
    }
    if (!hasFiles && visible) {
        // Not while the list is publishing its change: one turn later.
        QPointer self(this);
        // The count is tested again when the timer fires, because files may have arrived in the
        // meantime. Setting the state to false leads to one more render, which finds the panel
        // hidden and starts no further timer.
        QTimer::singleShot(0, this, [self] {
            if (self && self->count_ == 0)
                self->container_.read(chatProjectFilesVisibleProvider).setState(false);
        });
    }
}

void ChatProjectFilesButton::placeBadge()
{
    if (!badge_)
        return;
    // The badge sits in the top right corner: with a width of 40 and a badge 16 wide, x is 24. It
    // is raised so that the button does not cover it.
    const QSize size = badge_->sizeHint();
    badge_->setGeometry(width() - size.width(), 0, size.width(), size.height());
    badge_->raise();
}

// The corner moves with the width, so the badge is placed again after each resize.
void ChatProjectFilesButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

} // namespace tolvane
