/*
 * Shows one hardware monitor card and swaps its client, not the card, each time the channel stream
 * of this worker type reports a change.
 */
#include "features/plugins/presentation/settings/plugin_instance_tab.h"

#include "features/plugins/presentation/hardware/hardware_monitor_card.h"
#include "features/plugins/presentation/hardware/hardware_monitoring_client_provider.h"

#include "core/connection/plugin/plugin_channel_manager.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

// The container is kept by reference and read again on each channel change, so it must outlive the
// tab.
PluginInstanceTab::PluginInstanceTab(ProviderContainer& scope, WorkerType workerType, QWidget* parent)
    : QWidget(parent), scope_(scope), workerType_(workerType),
      card_(new HardwareMonitorCard(scope.read(hardwareMonitoringClientProvider(workerType))))
{
    setObjectName(QStringLiteral("plugin_instance_tab"));
    auto* column = columnLayout(this, {16, 16, 16, 16});
    column->addWidget(card_);
    column->addStretch(1);
    connect(PluginChannelManager::instance().channelStream(workerType), &PluginChannelStream::channelChanged, this,
        [this] { refreshClient(); });
}

void PluginInstanceTab::refreshClient()
{
    // Invalidate first: a plain read could hand back the client already built for the previous
    // channel.
    scope_.invalidate(hardwareMonitoringClientProvider(workerType_));
    card_->setClient(scope_.read(hardwareMonitoringClientProvider(workerType_)));
}

} // namespace tolvane
