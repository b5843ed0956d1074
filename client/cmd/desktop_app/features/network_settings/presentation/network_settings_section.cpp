#include "features/network_settings/presentation/network_settings_section.h"

namespace tolvane {

NetworkSettingsSection::NetworkSettingsSection(ProviderContainer&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("network_settings_section"));
    setFixedHeight(0);
    setVisible(false);
}

} // namespace tolvane
