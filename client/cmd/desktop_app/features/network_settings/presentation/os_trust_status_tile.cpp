/*
 * Builds the tile as a hidden widget with a fixed height of zero.
 */
#include "features/network_settings/presentation/os_trust_status_tile.h"

namespace tolvane {

OsTrustStatusTile::OsTrustStatusTile(ProviderContainer&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("os_trust_status_tile"));
    setFixedHeight(0);
    setVisible(false);
}

} // namespace tolvane
