#include "features/voice_production/presentation/lan/voice_lan_consent_panel.h"

namespace tolvane {

VoiceLanConsentPanel::VoiceLanConsentPanel(ProviderContainer&, const QString&, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("voice_lan_consent_panel"));
    setFixedHeight(0);
    setVisible(false);
}

} // namespace tolvane
