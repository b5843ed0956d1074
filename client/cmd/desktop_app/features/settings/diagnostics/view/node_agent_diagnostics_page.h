#pragma once

// Whether the local node agent answers, its vital facts, a diagnostic code to quote, guidance when
// the check fails, the places where problems are fixed, and the diagnostic bundle export. The last
// result stays for the whole run; the check repeats only on request. Its cards are built once: a
// later result, a failed check and a check under way are set in them.
//
//   auto* page = new NodeAgentDiagnosticsPage(scope, navigation, [] { return developerMode; });
//   connect(page, &SettingsSubPage::backRequested, ...);

#include "features/settings/diagnostics/view/settings_navigation.h"
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/state/subscription.h"

#include <functional>

class QPushButton;

namespace tolvane {

class DiagnosticActionHub;
class DiagnosticBundleCard;
class DiagnosticStatusCard;
class ProviderContainer;

class NodeAgentDiagnosticsPage : public SettingsSubPage {
    Q_OBJECT
public:
    NodeAgentDiagnosticsPage(ProviderContainer& scope, SettingsNavigation navigation,
        std::function<bool()> developerMode, QWidget* parent = nullptr);

    DiagnosticBundleCard* bundleCard() const { return bundle_; }

private:
    void showResult();
    void copyCode(const QString& diagnosticId);

    ProviderContainer& scope_;
    SettingsNavigation navigation_;
    std::function<bool()> developerMode_;
    QWidget* checking_;
    DiagnosticStatusCard* status_;
    DiagnosticActionHub* actions_;
    QPushButton* runCheck_;
    DiagnosticBundleCard* bundle_;
    bool showedFailure_ = false;
    Subscription watch_;
};

} // namespace tolvane
