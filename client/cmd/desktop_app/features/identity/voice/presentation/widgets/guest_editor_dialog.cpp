/*
 * Builds a small form for a guest's name and remark, shows it in a dialog and passes the result to
 * the page's controller. The buttons only end the dialog with true or false; a single handler on
 * the dialog's answer reads the fields and launches a coroutine that creates or updates the guest.
 * The caller gets nothing back and isn't told whether the guest was saved.
 */
#include "features/identity/voice/presentation/widgets/guest_editor_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "features/identity/voice/state/voice_identity_page_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// `existing` picks the mode: with a guest the fields start filled and the answer ends in
// updateGuest, without one the consent box is added and the answer ends in createGuest.
void showGuestEditor(QWidget* parent, VoiceIdentityPageController& page,
    std::optional<brivanta::facade::identity::guest::ProfileGuest> existing)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(themedLabel(t("settings.voice_guest.guest.name"), styleLook(&TextTheme::labelLarge, onSurface())));
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("voice_guest_name"));
    name->setAccessibleName(t("settings.voice_guest.guest.name"));
    column->addWidget(name);
    column->addWidget(themedLabel(t("settings.voice_guest.guest.remark"), styleLook(&TextTheme::labelLarge, onSurface())));
    auto* remark = new QPlainTextEdit;
    remark->setObjectName(QStringLiteral("voice_guest_remark"));
    remark->setAccessibleName(t("settings.voice_guest.guest.remark"));
    // Room for three lines of the field's own font plus 16 pixels: a line spacing of 18 gives 18 *
    // 3 + 16 = 70.
    remark->setFixedHeight(remark->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(remark);
    if (existing) {
        name->setText(QString::fromStdString(existing->display_name()));
        remark->setPlainText(QString::fromStdString(existing->remark()));
    }
    QPushButton* cancel = appButton(ButtonVariant::text, t("common.cancel"), QStringLiteral("voice_guest_cancel"));
    QPushButton* save = appButton(ButtonVariant::filled, t("common.save"), QStringLiteral("voice_guest_save"));
    if (!existing) {
        column->addWidget(
            themedLabel(t("settings.voice_guest.enroll.notice"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        auto* consent = new QCheckBox(t("settings.voice_guest.guest.consent"));
        consent->setObjectName(QStringLiteral("voice_guest_consent"));
        column->addWidget(consent);
        // Save starts disabled because toggled fires only on a change; from then on the button
        // follows the box, so unticking it disables saving again.
        save->setEnabled(false);
        QObject::connect(consent, &QCheckBox::toggled, save, &QPushButton::setEnabled);
    }
    ResponsiveDialogSettings settings;
    settings.title =
        new DialogTitle(existing ? t("settings.voice_guest.guest.edit") : t("settings.voice_guest.guest.add"));
    settings.content = content;
    settings.actions = {cancel, save};
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    // The page can go away while the dialog is open, so the handler holds a guarded pointer
    // instead of the reference.
    QPointer<VoiceIdentityPageController> controller(&page);
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [controller, name, remark, existing](std::optional<bool> answer) {
            // The fields are read here, before the coroutine starts, because `name` and `remark`
            // are plain pointers to widgets of a dialog that deletes itself on closing. The
            // coroutine gets only copies.
            const QString typedName = name->text();
            const QString typedRemark = remark->toPlainText();
            // An empty answer also differs from true, so a dialog dismissed without a button is
            // treated like cancel. Trimming serves the blank test only: "   " is dropped, while "
            // Ann " is passed on with its spaces.
            if (answer != true || typedName.trimmed().isEmpty() || !controller) {
                return;
            }
            // The lambda captures nothing and takes all it needs as parameters by value.
            // Parameters are copied into the coroutine frame, whereas captures would belong to
            // `run`, which is destroyed when the handler returns, possibly while the request is
            // still waiting.
            auto run = [](QPointer<VoiceIdentityPageController> controller, QString typedName, QString typedRemark,
                           std::optional<brivanta::facade::identity::guest::ProfileGuest> existing) -> QCoro::Task<void> {
                try {
                    // A QCoro task runs at once up to its first wait, so the controller tested
                    // just above is still there for this call.
                    if (existing) {
                        auto updating = controller->updateGuest(typedName, typedRemark, *existing);
                        co_await updating;
                    } else {
                        auto creating = controller->createGuest(typedName, typedRemark);
                        co_await creating;
                    }
                } catch (...) {
                    co_return;  // the page's error summary shows it
                }
            };
            launchGuarded(run(controller, typedName, typedRemark, existing));
        });
    dialog->open();
    name->setFocus();
}

} // namespace tolvane
