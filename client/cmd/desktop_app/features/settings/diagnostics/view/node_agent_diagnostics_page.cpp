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
#include "core/widgets/layout/clear_layout.h"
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
      navigation_(std::move(navigation)), developerMode_(std::move(developerMode)), result_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("node_agent_diagnostics_page"));
    column()->addWidget(settingsMutedText(t("settings.diagnostics.description")));
    result_->setContentsMargins(0, 0, 0, 0);
    result_->setSpacing(16);
    column()->addLayout(result_);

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

    watch_ = scope_.listen(nodeAgentDiagnosticSnapshotProvider, this, [this] { showResult(); });
    showResult();
}

void NodeAgentDiagnosticsPage::showResult()
{
    const DiagnosticSnapshotValue& value = scope_.read(nodeAgentDiagnosticSnapshotProvider).state();
    runCheck_->setEnabled(!value.isLoading());
    clearLayout(result_);
    if (value.hasValue()) {
        showedFailure_ = false;
        const NodeAgentDiagnosticSnapshot& snapshot = value.value();
        const QString id = snapshot.diagnosticId();
        DiagnosticNames names{.spaces = scope_.read(workspaceListProvider)};
        if (const auto& auth = scope_.read(authStatusProvider).state(); auth.hasValue() && auth.value().isLoggedIn) {
            names.profileId = auth.value().activeProfileId;
            names.profileName = auth.value().accountName();
        }
        result_->addWidget(diagnosticSnapshotCard(snapshot, [this, id] { copyCode(id); }, names));
        result_->addWidget(diagnosticActionHub(snapshot, navigation_, developerMode_));
    } else if (value.hasError() || (value.isLoading() && showedFailure_)) {
        // A repeated check keeps the last failure shown until it answers.
        showedFailure_ = true;
        result_->addWidget(unexpectedDiagnosticCard());
        return;
    } else {
        QFrame* card = settingsCard(QStringLiteral("diagnostics_checking"));
        auto* line = rowLayout(10);
        line->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
        line->addWidget(settingsBodyText(t("settings.diagnostics.checking")), 1);
        cardLayout(card)->addLayout(line);
        result_->addWidget(card);
    }
}

void NodeAgentDiagnosticsPage::copyCode(const QString& diagnosticId)
{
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
