#include "features/network_settings/presentation/p2p_transfer_audit_dialog.h"

#include "features/conversation_tools/reference_files/service/p2p_file_download_service_provider.h"
#include "features/lan_share/presentation/common/glyph_titled_dialog.h"
#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_list.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/dialogs/save_path_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QPointer>
#include <QPushButton>
#include <QUuid>

namespace tolvane {

namespace {
constexpr int kPreferredHeight = 620;
}

QCoro::Task<void> showP2PTransferAuditDialog(QWidget* parent, ProviderContainer& scope, QString spaceId)
{
    TransferAuditContext context;
    context.spaceId = spaceId;
    context.service = scope.read(p2pFileDownloadServiceProvider);
    context.feedback = &scope.read(appFeedbackProvider);
    QPointer<QWidget> owner(parent);
    context.pickExportPath = [owner](QString suggested) {
        return pickSavePath(owner, tr(QStringLiteral("settings.network.transfer_audit.export_title"), QStringLiteral("导出传输审计")),
            std::move(suggested), {QStringLiteral("pb")});
    };
    context.newOperationId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };

    auto* list = new P2PTransferAuditList(context);
    list->setFixedHeight(int(responsiveDialogMaxHeight(kPreferredHeight + 180, 260, kPreferredHeight)));
    followWindowHeight(list, parent, [](int window) { return int(responsiveDialogMaxHeight(window, 260, kPreferredHeight)); });
    const QString title = tr(QStringLiteral("settings.network.transfer_audit.title"), QStringLiteral("原文件传输审计"));
    QPushButton* close = appButton(ButtonVariant::text, tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("p2p_transfer_audit_close"));
    ResponsiveDialogSettings frame = glyphTitledDialogSettings(
        glyphLabel(QStringLiteral("receipt_long"), 22, [](const ThemeData& t) { return t.colorScheme.primary; }), title, 8,
        list, {close});
    // The list has a fixed height and scrolls by itself; a scrolling frame around it would scroll twice.
    frame.scrollable = false;
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("p2p_transfer_audit_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    dialog->open();
    launchGuarded(list->load(true));
    {
        auto awaiting1 = AppDialog::answerOf(dialog);
        co_await std::move(awaiting1);
    }
}

} // namespace tolvane
