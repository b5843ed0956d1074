/*
 * Asks for a new role's name, description and accent and has the voice production service store
 * it. The widgets are made by buildParts() before the dialog itself, because the base class takes
 * its finished frame at construction; the private constructor then keeps the pointers and connects
 * them. save() checks the name and sends the request from a coroutine that holds the dialog only
 * weakly, since it may be closed meanwhile. showAddRoleDialog() wraps all of this into one
 * awaitable answer.
 */
#include "features/voice_production/presentation/pages/roles/add_role_dialog.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tolvane::voice_production {

// Carries the widgets from buildParts() to the private constructor, which passes the frame to the
// base class and copies most of the pointers into members. The cancel button is only connected,
// not kept.
struct AddRoleDialog::Parts {
    ResponsiveDialogSettings frame;
    QLineEdit* name = nullptr;
    QPlainTextEdit* description = nullptr;
    QLineEdit* accent = nullptr;
    QLabel* error = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* create = nullptr;
};

// Static because it runs before the dialog exists: no member can be used here and signals are
// connected later, in the constructor.
AddRoleDialog::Parts AddRoleDialog::buildParts(const QString& initialName)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.add_role_title"), QStringLiteral("新增角色"));
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    auto* name = new ThemedTextField(tolvane::tr(QStringLiteral("novel.role_name_required"), QStringLiteral("角色名 *")),
        QStringLiteral("voice_add_role_name"));
    parts.name = name->lineEdit();
    parts.name->setText(initialName);
    column->addWidget(name);
    parts.error = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
        QStringLiteral("voice_add_role_error"));
    parts.error->setWordWrap(true);
    // Starts hidden so that it takes no room in the column; errorText() also reads the hidden flag
    // as no error.
    parts.error->hide();
    column->addWidget(parts.error);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.role_desc_optional"), QStringLiteral("角色描述（可选）")),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    parts.description = new QPlainTextEdit;
    parts.description->setObjectName(QStringLiteral("voice_add_role_description"));
    parts.description->setPlaceholderText(tolvane::tr(QStringLiteral("novel.role_desc_hint"), QStringLiteral("性格、说话风格等，供 LLM 标注参考")));
    // Two lines plus 16 pixels: a line spacing of 17 gives 50.
    parts.description->setFixedHeight(parts.description->fontMetrics().lineSpacing() * 2 + 16);
    column->addWidget(parts.description);
    auto* accent = new ThemedTextField(tolvane::tr(QStringLiteral("novel.role_accent_optional"), QStringLiteral("口音 / 方言（可选）")),
        QStringLiteral("voice_add_role_accent"));
    parts.accent = accent->lineEdit();
    column->addWidget(accent);
    // Under the field: the field's label stands where a placeholder would.
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.role_accent_hint"), QStringLiteral("如：东北口音、粤语腔")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_add_role_cancel"));
    parts.create = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.create"), QStringLiteral("创建")), QStringLiteral("voice_add_role_create"));
    parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.create});
    return parts;
}

// Delegates so that the parts are complete before the base class is constructed from their frame.
AddRoleDialog::AddRoleDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString initialName)
    : AddRoleDialog(parent, scope, std::move(projectId), buildParts(initialName))
{
}

AddRoleDialog::AddRoleDialog(QWidget* parent, ProviderContainer& scope, QString projectId, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , name_(parts.name)
    , description_(parts.description)
    , accent_(parts.accent)
    , error_(parts.error)
    , create_(parts.create)
    , busy_(new ButtonBusyIcon(parts.create, QStringLiteral("person_add")))
{
    setObjectName(QStringLiteral("voice_add_role_dialog"));
    // textEdited reports typing but not setText, so an error goes away as soon as the user edits
    // the name.
    connect(name_, &QLineEdit::textEdited, this, [this] { showError({}); });
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(create_, &QPushButton::clicked, this, &AddRoleDialog::save);
    // A name brought along is for confirming, not typing.
    if (name_->text().isEmpty()) {
        // Put off to the next turn of the event loop, because the dialog is not shown yet while it
        // is being constructed. With the field as context the call is dropped if the field is
        // destroyed first.
        QTimer::singleShot(0, name_, [field = name_] { field->setFocus(Qt::OtherFocusReason); });
    }
}

// Asks isHidden, not isVisible: a label that was shown explicitly counts even while the dialog
// itself is not on screen.
QString AddRoleDialog::errorText() const { return error_->isHidden() ? QString() : error_->text(); }

void AddRoleDialog::showError(const QString& error)
{
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

// Only the create button is blocked. Cancel stays usable during a request, which is why save() has
// to expect the dialog to be gone.
void AddRoleDialog::setSaving(bool saving)
{
    saving_ = saving;
    create_->setEnabled(!saving);
    busy_->setBusy(saving);
}

void AddRoleDialog::save()
{
    // save() is public and can be called without the button, so the disabled button alone would
    // not prevent a second request.
    if (saving_) {
        return;
    }
    // The trimmed name is both checked and sent: "  Lin " is stored as "Lin", and a name of only
    // spaces is refused.
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        showError(tolvane::tr(QStringLiteral("novel.role_name_empty_error"), QStringLiteral("角色名不能为空")));
        return;
    }
    setSaving(true);
    RoleUpsert upsert{.projectId = projectId_, .roleName = name};
    // A blank accent or description is left unset in the request and not sent as blank text.
    if (const QString accent = accent_->text().trimmed(); !accent.isEmpty()) {
        upsert.accent = accent;
    }
    if (const QString description = description_->toPlainText().trimmed(); !description.isEmpty()) {
        upsert.description = description;
    }
    QPointer<AddRoleDialog> self(this);
    // The scope is captured as a pointer of its own so that it can be used after the dialog is
    // gone; it must outlive the request.
    launchGuarded([self, scope = &scope_, upsert]() -> QCoro::Task<void> {
        RoleInfo role;
        try {
            role = co_await scope->read(voiceProductionServiceProvider)->upsertRole(upsert);
        } catch (...) {
            if (self) {
                // Frees the button again and leaves the fields untouched, so the user can correct
                // them and retry.
                self->setSaving(false);
                self->showError(publicErrorMessage(std::current_exception()));
            }
            co_return;
        }
        // Done whether or not the dialog still exists: the role has been created, so the project's
        // list must be read again even after a cancel.
        scope->invalidate(roleListProvider(upsert.projectId));
        if (self) {
            // Must be set before finishWith, since the handler in showAddRoleDialog() reads
            // created() when the dialog answers.
            self->created_ = role;
            self->finishWith(true);
        }
    });
}

QCoro::Task<std::optional<RoleInfo>> showAddRoleDialog(QPointer<QWidget> context, ProviderContainer& scope, QString projectId,
    QString initialName)
{
    if (!context) {
        co_return std::nullopt;
    }
    auto* dialog = new AddRoleDialog(context, scope, std::move(projectId), std::move(initialName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Taken when it answers: the dialog may be gone by the time this resumes.
    auto created = std::make_shared<std::optional<RoleInfo>>();
    // Connected before the dialog is shown so that no answer is missed. After a cancel created()
    // is normally still empty, and the caller gets none.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [dialog, created] { *created = dialog->created(); });
    dialog->show();
    co_await AppDialog::answerOf(dialog);
    co_return *created;
}

} // namespace tolvane::voice_production
