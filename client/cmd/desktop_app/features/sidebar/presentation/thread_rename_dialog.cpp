/*
 * Asks for a new thread title in a single text field and answers with the text. The shared rename
 * parts supply the field and buttons, the constructor connects them, and show() reads the field
 * after the dialog is accepted.
 */
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

// Runs before the dialog is constructed, so it uses no instance state. It passes the current title
// as the prefill and kMaxLength as the field's limit.
ThreadRenameDialog::Parts ThreadRenameDialog::buildParts(const QString& title)
{
    return renameFieldParts({.title = tolvane::tr(QStringLiteral("llm.thread_tree.rename"), QStringLiteral("重命名任务")),
                                .fieldLabel = tolvane::tr(QStringLiteral("common.name"), QStringLiteral("名称")),
                                .fieldKey = QStringLiteral("llm_thread_rename_input"),
                                .cancelKey = QStringLiteral("llm_thread_rename_cancel"),
                                .confirmLabel = tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
                                .confirmKey = QStringLiteral("llm_thread_rename_save"),
                                .maxLength = kMaxLength},
        title);
}

ThreadRenameDialog::ThreadRenameDialog(QWidget* parent, const QString& title)
    : ThreadRenameDialog(parent, buildParts(title))
{
}

// Both buttons merely finish the dialog, with false for cancel and true for save; the title is not
// copied here but read from the field by show().
ThreadRenameDialog::ThreadRenameDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , field_(parts.field)
    , save_(parts.confirm)
{
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { finishWith(true); });
    focusRenameFieldOnShow(field_);
}

QCoro::Task<std::optional<QString>> ThreadRenameDialog::show(QWidget* parent, QString title)
{
    QPointer<ThreadRenameDialog> dialog = new ThreadRenameDialog(parent, title);
    // Hands back the field's text without trimming it or comparing it with the old title, so the
    // caller must cope with an unchanged one.
    return showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->field()->text(); });
}

} // namespace tolvane
