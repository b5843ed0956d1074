/*
 * Builds one row for a thread: a state mark, the title over a subtitle, and then either a progress
 * mark or the action buttons. buttonsOf() is the single table that maps lifecycle state and pin
 * flag to actions, and both the constructor and actionWords() read it. The row is a snapshot of
 * the thread it was given and does not update itself. Clicks are handed to the two callbacks, so
 * the tile changes no thread.
 */
#include "features/sidebar/presentation/thread_lifecycle_tile.h"

#include "features/sidebar/presentation/sidebar_glyph.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kLifecycleMarkSize = 22;
constexpr int kLifecycleTileMinHeight = 56;
constexpr double kLifecycleBusySize = 20;
constexpr double kLifecycleBusyStroke = 2;

// The word is more than a name: it forms the button's debug key, is what actionWords() returns
// and, for actions other than purge, ends the translation key of the tooltip.
struct ActionButton {
    QString word;
    QString glyph;
    std::optional<llm::ThreadLifecycleAction> action;   // none: purge
};

// List order is the order on screen. A pinned archived thread gives unpin, unarchive, delete; a
// deleted one gives restore, purge and no pin button, whatever its pin flag.
std::vector<ActionButton> buttonsOf(const llm::Thread& thread)
{
    const ActionButton pin = thread.is_pinned()
        ? ActionButton{QStringLiteral("unpin"), QStringLiteral("push_pin"), llm::THREAD_LIFECYCLE_ACTION_UNPIN}
        : ActionButton{QStringLiteral("pin"), QStringLiteral("push_pin"), llm::THREAD_LIFECYCLE_ACTION_PIN};
    switch (thread.lifecycle_state()) {
    case llm::THREAD_LIFECYCLE_STATE_ARCHIVED:
        return {pin, {QStringLiteral("unarchive"), QStringLiteral("unarchive"), llm::THREAD_LIFECYCLE_ACTION_UNARCHIVE},
            {QStringLiteral("delete"), QStringLiteral("delete_outline"), llm::THREAD_LIFECYCLE_ACTION_DELETE}};
    case llm::THREAD_LIFECYCLE_STATE_DELETED:
        return {{QStringLiteral("restore"), QStringLiteral("restore_from_trash"), llm::THREAD_LIFECYCLE_ACTION_RESTORE},
            {QStringLiteral("purge"), QStringLiteral("delete_forever"), std::nullopt}};
    // Also catches state values not named above, which then get the buttons of an active thread.
    default:
        // An active thread is archived before it can be deleted.
        return {pin, {QStringLiteral("archive"), QStringLiteral("archive"), llm::THREAD_LIFECYCLE_ACTION_ARCHIVE}};
    }
}

// Lifecycle state wins over the pin flag: a pinned archived thread shows the archive mark, and the
// pin mark appears only when the thread is neither deleted nor archived.
QString markGlyph(const llm::Thread& thread)
{
    if (thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_DELETED) {
        return QStringLiteral("delete_outline");
    }
    if (thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ARCHIVED) {
        return QStringLiteral("archive");
    }
    return thread.is_pinned() ? QStringLiteral("push_pin") : QStringLiteral("chat_bubble_outline");
}

} // namespace

// Depends on the thread alone. A busy tile shows no buttons, yet its words are still listed here.
QStringList ThreadLifecycleTile::actionWords(const llm::Thread& thread)
{
    QStringList words;
    for (const ActionButton& button : buttonsOf(thread)) {
        words.append(button.word);
    }
    return words;
}

ThreadLifecycleTile::ThreadLifecycleTile(llm::Thread thread, const QString& currentThreadId, bool busy, Mutate onMutate,
    Purge onPurge, QWidget* parent)
    : QWidget(parent)
{
    const QString threadId = QString::fromStdString(thread.thread_id());
    setMinimumHeight(kLifecycleTileMinHeight);
    auto* row = rowLayout(this, {8, 4, 0, 4});
    row->addWidget(sidebarGlyph(markGlyph(thread), kLifecycleMarkSize, [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; }));
    row->addSpacing(12);

    auto* texts = columnLayout(0);
    const QString title = QString::fromStdString(thread.title());
    auto* titleLabel = new ElidedLabel(title.isEmpty() ? tolvane::tr(QStringLiteral("llm.thread_branch.untitled")) : title, 1);
    texts->addWidget(titleLabel);
    // For the current thread this label takes the place of the message count, so the two are not
    // shown together.
    const QString subtitle = threadId == currentThreadId
        ? tolvane::tr(QStringLiteral("llm.thread_lifecycle.current"))
        : tolvane::tr(QStringLiteral("llm.thread_branch.message_count"), std::nullopt,
              {{QStringLiteral("count"), thread.message_count()}});
    texts->addWidget(themedElidedLabel(subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);

    // Returning before the buttons are created means that a busy tile offers nothing to click, so
    // no second action can start from it.
    if (busy) {
        auto* progress = new CircularProgress(kLifecycleBusySize, kLifecycleBusyStroke, schemeColorOf(&ColorScheme::primary));
        progress->setObjectName(QStringLiteral("llm_thread_lifecycle_busy"));
        row->addWidget(progress);
        return;
    }
    for (const ActionButton& button : buttonsOf(thread)) {
        // Pin, for example, reads its tooltip from "llm.thread_lifecycle.pin", while purge has a
        // key of its own outside that prefix.
        const QString tooltip = button.action ? tolvane::tr(QStringLiteral("llm.thread_lifecycle.") + button.word)
                                              : tolvane::tr(QStringLiteral("llm.thread_purge.action"));
        QToolButton* control = appIconButton(IconButtonVariant::standard, button.glyph, tooltip,
            MCPDebugKeys::llmThreadLifecycleAction(threadId, button.word));
        // Everything is captured by value, as the constructor's parameters and the loop variable
        // are gone by the time of a click. Both callbacks must be set, because calling an empty
        // std::function throws.
        connect(control, &QToolButton::clicked, this, [thread, button, onMutate, onPurge] {
            if (button.action) {
                onMutate(thread, *button.action);
            } else {
                onPurge(thread);
            }
        });
        row->addWidget(control);
    }
}

} // namespace tolvane
