/*
 * Puts a status body and its two buttons into one dialog and ties them together with signals. The
 * body gets a callback for the link facts, its loading signal governs the refresh button, and that
 * button starts the same fetch that runs once on opening. Nothing waits for an answer: the
 * function returns while the dialog is open, and closing it deletes it.
 */
#include "features/network_settings/presentation/connection_settings_dialogs.h"

#include "features/network_settings/presentation/network_status_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QPointer>
#include <QPushButton>

namespace tolvane {

void ConnectionSettingsDialogs::showNetworkStatus(QWidget* parent, ProviderContainer& scope)
{
    auto link = [&scope] {
        NodeAgentConnector& connector = NodeAgentConnector::instance();
        NodeAgentLinkFacts facts;
        facts.connected = scope.read(connectionNotifierProvider).state().status == NodeAgentConnectionStatus::connected;
        facts.address = NodeAgentConnector::discoveredHost() + QLatin1Char(':') + QString::number(NodeAgentConnector::discoveredPort());
        facts.hasChannel = connector.isChannelAvailable();
        return facts;
    };
    auto* body = new NetworkStatusDialog(scope, link);
    ResponsiveDialogSettings frame;
    const QString title = tolvane::tr(QStringLiteral("settings.connection.network_status"));
    frame.title = new DialogTitle(title);
    frame.content = body;
    frame.scrollable = true;
    frame.semanticLabel = title;
    frame.barrierDismissible = true;
    QPushButton* refresh = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
        QStringLiteral("network_status_refresh"));
    QPushButton* close = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("network_status_close"));
    frame.actions = {refresh, close};
    auto* dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("network_status"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before the fetch at the end, so that the first load already hides the button.
    QObject::connect(body, &NetworkStatusDialog::loadingChanged, refresh, [refresh](bool loading) { refresh->setVisible(!loading); });
    QObject::connect(refresh, &QPushButton::clicked, body, [body] { launchGuarded(body->fetchStatus()); });
    // The dialog frees itself once closed, so nothing here keeps or deletes it.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    dialog->open();
    launchGuarded(body->fetchStatus());
}

} // namespace tolvane
