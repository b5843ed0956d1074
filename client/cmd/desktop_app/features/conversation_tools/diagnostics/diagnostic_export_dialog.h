#pragma once

// Asks what goes into a diagnostic report: the visible message texts, the execution state and the
// internal trace (the first two on at the start, every opening). Confirming needs at least one;
// tapping outside does not close it.
//
//   std::optional<DiagnosticExportOptions> options = co_await DiagnosticExportDialog::show(window);
//   if (options) co_await controller.exportDiagnostic(*options);

#include "features/chat/support/diagnostic_export.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;

namespace tolvane {

class DiagnosticExportDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 520;
    static constexpr int kDescriptionGap = 8;

    explicit DiagnosticExportDialog(QWidget* parent);

    static QCoro::Task<std::optional<DiagnosticExportOptions>> show(QWidget* parent);

    DiagnosticExportOptions options() const { return options_; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QCheckBox* visible;
        QCheckBox* execution;
        QCheckBox* trace;
        QPushButton* cancel;
        QPushButton* confirm;
    };
    static Parts buildParts();
    DiagnosticExportDialog(QWidget* parent, Parts parts);
    void bind(QCheckBox* box, bool DiagnosticExportOptions::*flag);
    void render();

    Parts parts_;
    DiagnosticExportOptions options_{.visibleMessages = true, .executionState = true, .internalTrace = false};
};

// The menu's diagnostic export: asks for the options and hands them to `exporter` (the chat
// controller's exportDiagnostic); a cancel writes nothing.
QCoro::Task<void> runDiagnosticExport(QWidget* parent,
    std::function<QCoro::Task<void>(DiagnosticExportOptions)> exporter);

} // namespace tolvane
