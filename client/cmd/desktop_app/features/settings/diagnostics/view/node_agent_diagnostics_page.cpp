/*
 * Lays out the diagnostics page and keeps it in step with the snapshot provider. The constructor
 * builds the cards once, subscribes to the provider and calls showResult for the first state. The
 * run button only asks the provider to refresh; the outcome comes back through the subscription to
 * showResult, which chooses what is visible. Copying the code runs beside this as a coroutine that
 * may outlive the page.
 */
#include "features/settings/diagnostics/view/node_agent_diagnostics_page.h"

#include "features/settings/diagnostics/state/diagnostics_providers.h"
#include "features/settings/diagnostics/view/diagnostic_action_hub.h"
#include "features/settings/diagnostics/view/diagnostic_bundle_card.h"
#include "features/settings/diagnostics/view/diagnostic_snapshot_card.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/workspace/system_info_streams.h"
#include "core/theme/theme_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

NodeAgentDiagnosticsPage::NodeAgentDiagnosticsPage(ProviderContainer& scope, SettingsNavigation navigation,
    std::function<bool()> developerMode, QWidget* parent)
    : SettingsSubPage(t("settings.diagnostics.title"), QStringLiteral("diagnostics_back"), parent), scope_(scope),
      navigation_(std::move(navigation)), developerMode_(std::move(developerMode))
{
    setObjectName(QStringLiteral("node_agent_diagnostics_page"));
    column()->addWidget(settingsMutedText(t("settings.diagnostics.description")));
    // The checking, status and action cards share this layout, so the one that shows takes the
    // place of the others.
    auto* result = new QVBoxLayout;
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(16);
    column()->addLayout(result);
    QFrame* checking = settingsCard(QStringLiteral("diagnostics_checking"));
    auto* line = rowLayout(10);
    line->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
    line->addWidget(settingsBodyText(t("settings.diagnostics.checking")), 1);
    cardLayout(checking)->addLayout(line);
    checking_ = checking;
    result->addWidget(checking_);
    status_ = new DiagnosticStatusCard([this](const QString& code) { copyCode(code); });
    result->addWidget(status_);
    actions_ = new DiagnosticActionHub(navigation_, developerMode_);
    result->addWidget(actions_);

    runCheck_ = appButton(ButtonVariant::filled, t("settings.diagnostics.run_check"), QStringLiteral("diagnostics_run_check"));
    setButtonIcon(runCheck_, AppIcon::refresh);
    connect(runCheck_, &QPushButton::clicked, this, [this] { scope_.read(nodeAgentDiagnosticSnapshotProvider).refresh(); });
    auto* row = new QHBoxLayout;
    row->addWidget(runCheck_);
    row->addStretch(1);
    column()->addLayout(row);

    bundle_ = new DiagnosticBundleCard(scope_);
    column()->addWidget(bundle_);
    column()->addStretch(1);

    // Subscribing comes last because showResult touches the widgets made above. The direct call
    // sets the first state without waiting for the provider to change.
    watch_ = scope_.listen(nodeAgentDiagnosticSnapshotProvider, this, [this] { showResult(); });
    showResult();
}

void NodeAgentDiagnosticsPage::showResult()
{
    const DiagnosticSnapshotValue& value = scope_.read(nodeAgentDiagnosticSnapshotProvider).state();
    runCheck_->setEnabled(!value.isLoading());
    // On the first check there is no value, no error and no flag, so this is false and the
    // checking card shows. An error makes it true and sets the flag; during the next check,
    // loading together with the flag keeps it true.
    const bool failed = !value.hasValue() && (value.hasError() || (value.isLoading() && showedFailure_));
    if (value.hasValue()) {
        // A result ends the failure, so a later load without a value shows the checking card
        // again.
        showedFailure_ = false;
        const NodeAgentDiagnosticSnapshot& snapshot = value.value();
        DiagnosticNames names{.spaces = scope_.read(workspaceListProvider)};
        // Without a signed-in profile both strings stay empty, and the card shows the snapshot's
        // profile id instead of a name.
        if (const auto& auth = scope_.read(authStatusProvider).state(); auth.hasValue() && auth.value().isLoggedIn) {
            names.profileId = auth.value().activeProfileId;
            names.profileName = auth.value().accountName();
        }
        status_->showSnapshot(snapshot, names);
        actions_->setSnapshot(snapshot);
    } else if (failed) {
        // A repeated check keeps the last failure shown until it answers.
        showedFailure_ = true;
        status_->showUnexpected();
    }
    // The status and checking conditions are exact opposites, so one of the two cards shows at a
    // time. The actions need a snapshot and stay hidden after a failed check.
    status_->setVisible(value.hasValue() || failed);
    actions_->setVisible(value.hasValue());
    checking_->setVisible(!value.hasValue() && !failed);
}

void NodeAgentDiagnosticsPage::copyCode(const QString& diagnosticId)
{
    // The page can be closed while the write is under way, so the coroutine holds a guarded
    // pointer to it and its own share of the clipboard. The message is given only if the write
    // completed without throwing and the page still exists.
    QPointer<NodeAgentDiagnosticsPage> self(this);
    std::shared_ptr<TextClipboard> clipboard = scope_.read(textClipboardProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    launchGuarded([self, clipboard, feedback, diagnosticId]() -> QCoro::Task<void> {
        QCoro::Task<void> writing = clipboard->writeText(diagnosticId);
        co_await std::move(writing);
        if (self) {
            feedback->success(tolvane::tr(QStringLiteral("settings.diagnostics.code_copied")));
        }
    });
}

} // namespace tolvane
