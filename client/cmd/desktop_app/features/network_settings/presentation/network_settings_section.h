#pragma once

// The network and transfer settings section of the settings page. Takes no space until the
// network settings are built here.

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class NetworkSettingsSection : public QWidget {
    Q_OBJECT
public:
    explicit NetworkSettingsSection(ProviderContainer& scope, QWidget* parent = nullptr);
};

} // namespace tolvane
