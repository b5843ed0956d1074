#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/confirmed_dialog_reading.h"
#include "core/widgets/themed_text_field.h"
#include "core/widgets/titled_dialog_settings.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

struct ThreadRenameDialog::Parts {
    ResponsiveDialogSettings frame;
    QLineEdit* field;
    QPushButton* cancel;
    QPushButton* save;
};

ThreadRenameDialog::Parts ThreadRenameDialog::buildParts(const QString& title)
{
    Parts parts;
    const QString heading = tolvane::tr(QStringLiteral("llm.thread_tree.rename"), QStringLiteral("重命名任务"));
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("common.name"), QStringLiteral("名称")),
        QStringLiteral("llm_thread_rename_input"));
    parts.field = field->lineEdit();
    parts.field->setMaxLength(kMaxLength);
    parts.field->setText(title);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("llm_thread_rename_cancel"));
    parts.save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
        QStringLiteral("llm_thread_rename_save"));
    parts.frame = titledDialogSettings(heading, field, {parts.cancel, parts.save}, {.barrierDismissible = true});
    return parts;
}

ThreadRenameDialog::ThreadRenameDialog(QWidget* parent, const QString& title)
    : ThreadRenameDialog(parent, buildParts(title))
{
}

ThreadRenameDialog::ThreadRenameDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , field_(parts.field)
    , save_(parts.save)
{
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { finishWith(true); });
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

QCoro::Task<std::optional<QString>> ThreadRenameDialog::show(QWidget* parent, QString title)
{
    QPointer<ThreadRenameDialog> dialog = new ThreadRenameDialog(parent, title);
    return showAndReadOnConfirm(dialog, [](const ThreadRenameDialog& shown) { return shown.field()->text(); });
}

} // namespace tolvane
