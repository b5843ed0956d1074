/*
 * Wires the policy form into a dialog whose cancel and save buttons mirror the form's state
 * through stateChanged. Loading starts once the dialog is open, and the coroutine then waits until
 * the dialog is answered. A successful save closes it with true; a refused one leaves it open with
 * the edits in place.
 */
#include "features/network_settings/presentation/p2p_download_policy_dialog.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"
#include "features/lan_share/presentation/common/lan_pickers.h"
#include "features/network_settings/presentation/download_policy/p2p_download_policy_form.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QPointer>
#include <QPushButton>

namespace tolvane {

QCoro::Task<void> showP2PDownloadPolicyDialog(QWidget* parent, ProviderContainer& scope, QString spaceId)
{
    auto gateway = std::make_shared<GrpcP2PDownloadPolicyGateway>(scope.read(p2pFileDownloadServiceProvider));
    auto* form = new P2PDownloadPolicyForm(spaceId, gateway, scope.read(lanPickerProvider));
    const QString title = tr(QStringLiteral("settings.network.download_approval.title"), QStringLiteral("原文件接收与审批"));
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(title);
    frame.content = form;
    frame.scrollable = true;
    frame.semanticLabel = title;
    frame.barrierDismissible = false;
    QPushButton* cancel = appButton(ButtonVariant::text, tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("p2p_download_policy_cancel"));
    const QString saveLabel = tr(QStringLiteral("common.save"), QStringLiteral("保存"));
    QPushButton* save = appButton(ButtonVariant::filled, saveLabel, QStringLiteral("p2p_download_policy_save"));
    frame.actions = {cancel, save};
    // A click outside keeps the edits; Escape is the cancel button, refused while saving.
    frame.escapeButton = cancel;
    // The dialog deletes itself on closing, possibly while a save still runs; the QPointer then
    // turns null instead of dangling.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("p2p_download_policy_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* busy = new ButtonBusyIcon(save, QStringLiteral("save"));
    // While a save runs, the label is emptied to make way for the busy icon; saveLabel is kept by
    // value to put it back after a refusal.
    const auto follow = [form, cancel, save, saveLabel, busy] {
        cancel->setEnabled(!form->saving());
        save->setEnabled(form->canSave());
        save->setText(form->saving() ? QString() : saveLabel);
        busy->setBusy(form->saving());
    };
    QObject::connect(form, &P2PDownloadPolicyForm::stateChanged, save, follow);
    // The form first rendered in its constructor, before this connection existed, so the starting
    // state is applied by hand: no policy yet, hence save is disabled.
    follow();
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(save, &QPushButton::clicked, form, [form, dialog] {
        launchGuarded(form, form->save(), [dialog](bool saved) {
            // A false result covers refused drafts and failed calls; the form shows the reason
            // itself, so the dialog just stays open.
            if (saved && dialog)
                dialog->finishWith(true);
        });
    });
    dialog->open();
    launchGuarded(form->load());
    {
        // Everything taken from the container was read before this point, so the container is not
        // touched after the wait.
        auto awaiting1 = AppDialog::answerOf(dialog);
        co_await std::move(awaiting1);
    }
}

} // namespace tolvane
