#pragma once

// The ready-made dialogs: confirmation, destructive confirmation, destructive confirmation
// unlocked by typing the item's name, and an information notice. Each `open…` function builds
// and shows its dialog and returns it; its `answered` signal carries true (confirmed), false
// (cancelled) or none (closed any other way). Callers act only on true. The `ask…` coroutines
// wrap the same for callers that await the answer.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoroTask>

namespace tolvane {

struct ConfirmOptions {
    QString cancelLabel;  // the table's "Cancel" when empty
    bool barrierDismissible = false;
    QString confirmKey;
    QString cancelKey;
};

struct DangerOptions {
    QString confirmLabel;  // the table's "Delete" when empty
    QString cancelLabel;   // the table's "Cancel" when empty
    QString confirmKey;
};

struct NamedDangerOptions {
    QString confirmLabel;  // the table's "Delete" when empty
    QString cancelLabel;   // the table's "Cancel" when empty
    QString confirmKey;
    QString cancelKey;
};

class AppDialog {
public:
    AppDialog() = delete;

    static ResponsiveDialog* openConfirm(QWidget* parent, const QString& title,
                                         const QString& message, const QString& confirmLabel,
                                         const ConfirmOptions& options = {});
    static ResponsiveDialog* openConfirmDanger(QWidget* parent, const QString& title,
                                               const QString& message,
                                               const DangerOptions& options = {});
    static ResponsiveDialog* openConfirmNamedDanger(QWidget* parent, const QString& title,
                                                    const QString& message, const QString& name,
                                                    const QString& inputLabel,
                                                    const QString& inputKey,
                                                    const NamedDangerOptions& options = {});
    // `closeLabel` the table's "OK" when empty.
    static ResponsiveDialog* openInfo(QWidget* parent, const QString& title,
                                      const QString& message, const QString& closeLabel = {});

    static QCoro::Task<std::optional<bool>> confirm(QWidget* parent, QString title,
                                                    QString message, QString confirmLabel,
                                                    ConfirmOptions options = {});
    static QCoro::Task<std::optional<bool>> confirmDanger(QWidget* parent, QString title,
                                                          QString message,
                                                          DangerOptions options = {});
    static QCoro::Task<std::optional<bool>> confirmNamedDanger(
        QWidget* parent, QString title, QString message, QString name, QString inputLabel,
        QString inputKey, NamedDangerOptions options = {});
    static QCoro::Task<> info(QWidget* parent, QString title, QString message,
                              QString closeLabel = {});

    // The answer of an open dialog, once it closes.
    static QCoro::Task<std::optional<bool>> answerOf(ResponsiveDialog* dialog);
};

}  // namespace tolvane
