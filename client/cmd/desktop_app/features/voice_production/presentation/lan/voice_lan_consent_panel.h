#pragma once

// The consent to synthesise speech on devices of the LAN sharing network, for one project (empty:
// the app-wide consent). Takes no space until voice production is built here.

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class VoiceLanConsentPanel : public QWidget {
    Q_OBJECT
public:
    VoiceLanConsentPanel(ProviderContainer& scope, const QString& projectId, QWidget* parent = nullptr);
};

} // namespace tolvane
