/*
 * Shows one hardware monitor card and passes it the provider's current client whenever the
 * provider notifies.
 */
#include "features/plugin_settings/frame/plugin_instance_monitor.h"

#include "features/plugins/presentation/hardware/hardware_monitor_card.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

PluginInstanceMonitor::PluginInstanceMonitor(ProviderContainer& scope, const Provider<HardwareClient>& client,
    QWidget* parent)
    : QWidget(parent), card_(new HardwareMonitorCard(scope.read(client)))
{
    auto* column = columnLayout(this, {16, 16, 16, 16});
    column->addWidget(card_);
    column->addStretch(1);
    // The callback holds scope and client by reference, so both must outlive the subscription kept
    // in watch_.
    watch_ = scope.listen(client, this, [this, &scope, &client] { card_->setClient(scope.read(client)); });
}

} // namespace tolvane
