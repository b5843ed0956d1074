/*
 * Shows one row with a retry button for each pending reconciliation taken from the model, and no
 * body at all when none match. A change signal from the model or a step of a retry leads to
 * rebuild(), which drops the old body and builds a new one from entries(). Progress therefore
 * lives in retrying_, keyed by entry identity, and not in the widgets. A click starts retry(),
 * which marks the entry, awaits the action, reports the outcome and clears the mark.
 */
#include "features/sidebar/presentation/thread_lifecycle_reconciliation_banner.h"

#include "features/sidebar/presentation/live_announcement.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/sidebar_log.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr double kMarkSize = 18;
constexpr double kBusySize = 16;
constexpr double kBusyStroke = 2;
constexpr int kPadding = 12;

// One text serves the body's accessible name, the label of each row and the warning after a retry
// that did not reconcile.
QString pendingText()
{
    return tolvane::tr(QStringLiteral("llm.thread_lifecycle.local_reconcile_pending"), QStringLiteral("远端任务已更新，本机列表仍需同步。"));
}

} // namespace

ThreadLifecycleReconciliationBanner::ThreadLifecycleReconciliationBanner(QString surface, std::optional<QString> projectId,
    SidebarModel& model, ThreadBranchActions& actions, QWidget* parent)
    : QWidget(parent)
    , surface_(std::move(surface))
    , projectId_(std::move(projectId))
    , model_(model)
    , actions_(actions)
    , column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    // Connected before the first rebuild(), which is still needed because entries may already be
    // pending and no signal would announce them.
    connect(&model_, &SidebarModel::changed, this, &ThreadLifecycleReconciliationBanner::rebuild);
    rebuild();
}

// Without a project id the filter passes all entries; with one, an entry stays only if its
// thread's project id is equal. The result is a copy, so it does not follow later model changes.
std::vector<ThreadLifecyclePendingReconciliation> ThreadLifecycleReconciliationBanner::entries() const
{
    std::vector<ThreadLifecyclePendingReconciliation> kept;
    for (const ThreadLifecyclePendingReconciliation& pending : model_.pendingReconciliations()) {
        if (!projectId_ || QString::fromStdString(pending.thread.project_id()) == *projectId_) {
            kept.push_back(pending);
        }
    }
    return kept;
}

void ThreadLifecycleReconciliationBanner::rebuild()
{
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        // Deletion is deferred because a click on a button inside this body can lead here while
        // that button is still emitting its signal. Until the event loop deletes it the old body
        // remains a child, hence the hide().
        body_->deleteLater();
        body_ = nullptr;
    }
    const std::vector<ThreadLifecyclePendingReconciliation> pending = entries();
    if (pending.empty()) {
        return;
    }
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("llm_thread_lifecycle_reconcile_banner"));
    body_->setAttribute(Qt::WA_StyledBackground);
    body_->setAccessibleName(pendingText());
    // The body pointer is captured by value, since body_ will point to another widget, or to null,
    // after the next rebuild.
    watchTheme(body_, [body = body_] {
        const ColorScheme& scheme = themeOf(body).colorScheme;
        body->setStyleSheet(QStringLiteral("#llm_thread_lifecycle_reconcile_banner { background: %1; border-radius: 8px; }")
                                .arg(scheme.tertiaryContainer.name()));
    });
    auto* parts = columnLayout(body_, {kPadding, kPadding / 2, kPadding, kPadding / 2});
    for (const ThreadLifecyclePendingReconciliation& entry : pending) {
        auto* line = new QHBoxLayout;
        line->addWidget(sidebarGlyph(QStringLiteral("sync_problem"), kMarkSize,
            [](const ThemeData& t) { return t.colorScheme.onTertiaryContainer; }));
        line->addWidget(themedLabel(pendingText(), styleLook(&TextTheme::bodySmall, onSurface())), 1);
        parts->addLayout(line);
        // Looked up again on each rebuild, so a model change in the middle of a retry keeps the
        // row disabled and its progress mark visible.
        const bool running = retrying_.contains(entry.identity());
        QPushButton* button = appButton(ButtonVariant::text,
            tolvane::tr(QStringLiteral("llm.thread_lifecycle.retry_local_reconcile"), QStringLiteral("重试本地同步")),
            MCPDebugKeys::llmThreadLifecycleRetry(surface_, QString::fromStdString(entry.thread.thread_id())));
        if (running) {
            button->setEnabled(false);
            auto* progress = new CircularProgress(kBusySize, kBusyStroke, schemeColorOf(&ColorScheme::primary), button);
            // Centres the mark vertically in the button without a layout: with a size hint 36
            // high, y is (36 - 16) / 2 = 10.
            progress->move(4, (button->sizeHint().height() - int(kBusySize)) / 2);
        } else {
            setButtonIcon(button, AppIcon::cloudSync);
        }
        // The entry is captured by value because the vector it comes from ends with this call,
        // long before a click.
        connect(button, &QPushButton::clicked, this, [this, entry] { launchGuarded(retry(entry)); });
        parts->addWidget(button, 0, Qt::AlignRight);
    }
    column_->addWidget(body_);
    announceLive(body_);
}

// Takes the entry by value so that the coroutine frame owns it: the rebuild() below discards the
// button whose handler held the original. A second call for an identity already in retrying_
// returns without doing anything.
QCoro::Task<void> ThreadLifecycleReconciliationBanner::retry(ThreadLifecyclePendingReconciliation pending)
{
    if (retrying_.contains(pending.identity())) {
        co_return;
    }
    // The banner may be destroyed while the action is awaited, so members are touched after that
    // point only once self has been checked.
    QPointer<ThreadLifecycleReconciliationBanner> self = this;
    // Must precede rebuild(), which reads retrying_ to decide which buttons to disable.
    retrying_.insert(pending.identity());
    rebuild();
    try {
        QCoro::Task<std::optional<ThreadLifecycleReconciliation>> retrying = actions_.retryLifecycleReconciliation(pending);
        const std::optional<ThreadLifecycleReconciliation> outcome = co_await retrying;
        // An empty outcome shows no message, neither success nor warning.
        if (self && outcome) {
            if (*outcome == ThreadLifecycleReconciliation::reconciled) {
                ScaffoldMessengerX::showSuccess(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.local_reconcile_completed")));
            } else {
                ScaffoldMessengerX::showWarning(this, pendingText());
            }
        }
    } catch (const std::exception& error) {
        // Logging uses no member, so a failure is recorded even when the banner is already gone.
        sidebarLogger().w(QStringLiteral("A lifecycle reconciliation retry failed"), {.error = error});
        if (self) {
            ScaffoldMessengerX::showError(this, tolvane::tr(QStringLiteral("llm.thread_lifecycle.local_reconcile_failed")));
        }
    }
    // Reached after success and after a caught failure alike. If the model still lists the entry,
    // its row comes back with an enabled button.
    if (self) {
        retrying_.remove(pending.identity());
        rebuild();
    }
}

} // namespace tolvane
