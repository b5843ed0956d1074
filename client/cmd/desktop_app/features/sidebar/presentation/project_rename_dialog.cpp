#include "features/sidebar/presentation/project_rename_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/open_deleting_on_close.h"
#include "core/widgets/themed_text_field.h"
#include "core/widgets/titled_dialog_settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

struct ProjectRenameDialog::Parts {
    ResponsiveDialogSettings frame;
    QLineEdit* field;
    QPushButton* cancel;
    QPushButton* confirm;
};

ProjectRenameDialog::Parts ProjectRenameDialog::buildParts(const ChatProject& project)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("project.rename.title"), QStringLiteral("重命名项目"));
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("project.rename.hint"), QStringLiteral("输入项目名称")),
        QStringLiteral("project_rename_input"));
    parts.field = field->lineEdit();
    parts.field->setText(project.title);
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("project_rename_cancel"));
    parts.confirm = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.confirm"), QStringLiteral("确定")),
        QStringLiteral("project_rename_confirm"));
    parts.frame = titledDialogSettings(title, field, {parts.cancel, parts.confirm}, {.barrierDismissible = true});
    return parts;
}

ProjectRenameDialog::ProjectRenameDialog(QWidget* parent, const ChatProject& project, Rename onRename)
    : ProjectRenameDialog(parent, std::move(onRename), buildParts(project))
{
}

ProjectRenameDialog::ProjectRenameDialog(QWidget* parent, Rename onRename, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , onRename_(std::move(onRename))
    , field_(parts.field)
    , confirm_(parts.confirm)
{
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, &ProjectRenameDialog::confirm);
    connect(field_, &QLineEdit::returnPressed, this, &ProjectRenameDialog::confirm);
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void ProjectRenameDialog::confirm()
{
    if (onRename_) {
        onRename_(field_->text().trimmed());
    }
    finishWith(true);
}

ProjectRenameDialog* ProjectRenameDialog::open(QWidget* parent, const ChatProject& project, Rename onRename)
{
    return openDeletingOnClose(new ProjectRenameDialog(parent, project, std::move(onRename)));
}

} // namespace tolvane
