/*
 * Asks for the scope of a purge with two radio buttons and answers with the chosen scope.
 * buildParts() creates the widgets before the dialog exists, and the private constructor then
 * hands the frame to the base class and wires the signals. Each choice passes through choose(),
 * which keeps scope_ and the confirm label in step. The dialog purges nothing itself; the caller
 * acts on the answer of show().
 */
#include "features/sidebar/presentation/thread_purge_dialog.h"

#include "features/sidebar/presentation/scope_choice_parts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

} // namespace

// Carries the widgets from buildParts() to the constructor, since the base class needs the
// finished frame before any member of this class can be initialised.
struct ThreadPurgeDialog::Parts {
    ResponsiveDialogSettings frame;
    QRadioButton* currentOnly;
    QRadioButton* subtree;
    QPushButton* cancel;
    QPushButton* confirm;
};

// Static because it runs while the constructor arguments are evaluated, when there is no dialog to
// refer to. Signals are therefore connected later, in the constructor.
ThreadPurgeDialog::Parts ThreadPurgeDialog::buildParts(const llm::Thread& thread)
{
    const QString threadId = QString::fromStdString(thread.thread_id());
    Parts parts;
    const ScopeChoiceColumn choices = scopeChoiceColumn(tolvane::tr(QStringLiteral("llm.thread_purge.message")));
    parts.currentOnly = new QRadioButton(tolvane::tr(QStringLiteral("llm.thread_purge.current_only")));
    parts.currentOnly->setObjectName(MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_current")));
    // Checked before any handler is connected, so choose() does not run for this default. The
    // initial value of scope_ and the confirm label set below have to match it by hand.
    parts.currentOnly->setChecked(true);
    parts.subtree = new QRadioButton(tolvane::tr(QStringLiteral("llm.thread_purge.subtree")));
    parts.subtree->setObjectName(MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_subtree")));
    choices.group->addButton(parts.currentOnly);
    choices.group->addButton(parts.subtree);
    choices.column->addWidget(parts.currentOnly);
    choices.column->addWidget(parts.subtree);
    choices.column->addWidget(scopeChoiceNote(tolvane::tr(QStringLiteral("llm.thread_purge.subtree_warning"))));

    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel")));
    parts.confirm = appButton(ButtonVariant::danger, tolvane::tr(QStringLiteral("llm.thread_purge.confirm_current")),
        MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_confirm")));
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("llm.thread_purge.title")), choices.body,
        {parts.cancel, parts.confirm}, {.barrierDismissible = true});
    return parts;
}

ThreadPurgeDialog::ThreadPurgeDialog(QWidget* parent, const llm::Thread& thread)
    : ThreadPurgeDialog(parent, buildParts(thread))
{
}

// Takes over the pointers after the base has received the frame. The cancel button is needed just
// for its connection and is not kept as a member.
ThreadPurgeDialog::ThreadPurgeDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , currentOnly_(parts.currentOnly)
    , subtree_(parts.subtree)
    , confirm_(parts.confirm)
{
    whenScopeChosen(currentOnly_, this, [this] { choose(llm::THREAD_PURGE_SCOPE_CURRENT_ONLY); });
    whenScopeChosen(subtree_, this, [this] { choose(llm::THREAD_PURGE_SCOPE_SUBTREE); });
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, [this] { finishWith(true); });
}

// Stores the scope and relabels the button together, so the text the user confirms names the scope
// that show() will read.
void ThreadPurgeDialog::choose(llm::ThreadPurgeScope scope)
{
    scope_ = scope;
    confirm_->setText(scope == llm::THREAD_PURGE_SCOPE_SUBTREE ? tolvane::tr(QStringLiteral("llm.thread_purge.confirm_subtree"))
                                                               : tolvane::tr(QStringLiteral("llm.thread_purge.confirm_current")));
    // The accessible name is a property separate from the text, so it is set again to keep screen
    // readers from announcing the previous scope.
    confirm_->setAccessibleName(confirm_->text());
}

// Not a coroutine itself: the dialog is constructed during the call, and the task returned is the
// helper's. The reader lambda uses the raw pointer, so it has to run while the dialog still
// exists.
QCoro::Task<std::optional<llm::ThreadPurgeScope>> ThreadPurgeDialog::show(QWidget* parent, llm::Thread thread)
{
    QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
    return showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->scope(); });
}

} // namespace tolvane
