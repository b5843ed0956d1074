#include "features/sidebar/presentation/thread_purge_dialog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/self_deleting_dialog.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/titled_dialog_settings.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kGap = 12;
constexpr int kSubtitleIndent = 28;

} // namespace

struct ThreadPurgeDialog::Parts {
    ResponsiveDialogSettings frame;
    QRadioButton* currentOnly;
    QRadioButton* subtree;
    QPushButton* cancel;
    QPushButton* confirm;
};

ThreadPurgeDialog::Parts ThreadPurgeDialog::buildParts(const llm::Thread& thread)
{
    const QString threadId = QString::fromStdString(thread.thread_id());
    Parts parts;
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, kGap);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.thread_purge.message")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    parts.currentOnly = new QRadioButton(tolvane::tr(QStringLiteral("llm.thread_purge.current_only")));
    parts.currentOnly->setObjectName(MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_current")));
    parts.currentOnly->setChecked(true);
    parts.subtree = new QRadioButton(tolvane::tr(QStringLiteral("llm.thread_purge.subtree")));
    parts.subtree->setObjectName(MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_subtree")));
    auto* group = new QButtonGroup(body);
    group->addButton(parts.currentOnly);
    group->addButton(parts.subtree);
    column->addWidget(parts.currentOnly);
    column->addWidget(parts.subtree);
    QLabel* warning = themedLabel(tolvane::tr(QStringLiteral("llm.thread_purge.subtree_warning")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    warning->setContentsMargins(kSubtitleIndent, 0, 0, 0);
    column->addWidget(warning);

    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel")));
    parts.confirm = appButton(ButtonVariant::danger, tolvane::tr(QStringLiteral("llm.thread_purge.confirm_current")),
        MCPDebugKeys::llmThreadLifecycleAction(threadId, QStringLiteral("purge_confirm")));
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("llm.thread_purge.title")), body,
        {parts.cancel, parts.confirm}, {.barrierDismissible = true});
    return parts;
}

ThreadPurgeDialog::ThreadPurgeDialog(QWidget* parent, const llm::Thread& thread)
    : ThreadPurgeDialog(parent, buildParts(thread))
{
}

ThreadPurgeDialog::ThreadPurgeDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , currentOnly_(parts.currentOnly)
    , subtree_(parts.subtree)
    , confirm_(parts.confirm)
{
    connect(currentOnly_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            choose(llm::THREAD_PURGE_SCOPE_CURRENT_ONLY);
        }
    });
    connect(subtree_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            choose(llm::THREAD_PURGE_SCOPE_SUBTREE);
        }
    });
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, [this] { finishWith(true); });
}

void ThreadPurgeDialog::choose(llm::ThreadPurgeScope scope)
{
    scope_ = scope;
    confirm_->setText(scope == llm::THREAD_PURGE_SCOPE_SUBTREE ? tolvane::tr(QStringLiteral("llm.thread_purge.confirm_subtree"))
                                                               : tolvane::tr(QStringLiteral("llm.thread_purge.confirm_current")));
    confirm_->setAccessibleName(confirm_->text());
}

QCoro::Task<std::optional<llm::ThreadPurgeScope>> ThreadPurgeDialog::show(QWidget* parent, llm::Thread thread)
{
    QPointer<ThreadPurgeDialog> dialog = new ThreadPurgeDialog(parent, thread);
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    const std::optional<bool> answer = co_await answering;
    if (!dialog || answer != true) {
        co_return std::nullopt;
    }
    co_return dialog->scope();
}

} // namespace tolvane
