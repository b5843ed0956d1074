#pragma once

// Asks the node agent for a diagnostic archive, proposes a file name from its creation time and
// writes the verified bytes where the user chooses. Nothing is written for a bundle that failed
// verification or when the user cancels the dialog.
//
//   auto* card = new DiagnosticBundleCard(scope);   // at the bottom of the diagnostics page

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

class QPushButton;

namespace tolvane {

class AppSwitch;
class ProviderContainer;

// The save-file dialog restricted to "zip"; tests put their own answer in place.
using BundleSavePicker =
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget> parent, QString title, QString suggestedName)>;
extern const Provider<BundleSavePicker> diagnosticBundleSavePickerProvider;

class DiagnosticBundleCard : public QFrame {
    Q_OBJECT
public:
    explicit DiagnosticBundleCard(ProviderContainer& scope, QWidget* parent = nullptr);

    bool exporting() const { return exporting_; }
    bool includeKnowledge() const { return includeKnowledge_; }
    bool includeTasks() const { return includeTasks_; }

signals:
    void exportFinished();

private:
    QCoro::Task<void> exportBundle();
    void setExporting(bool exporting);

    ProviderContainer& scope_;
    bool includeKnowledge_ = true;
    bool includeTasks_ = true;
    bool exporting_ = false;
    AppSwitch* knowledge_;
    AppSwitch* tasks_;
    QPushButton* button_;
};

} // namespace tolvane
