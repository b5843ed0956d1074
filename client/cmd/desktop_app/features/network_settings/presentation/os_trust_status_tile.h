#pragma once

// The account section's row on whether the operating system trusts the spaces' certificates.
// Takes no space until the trust status view is built here.

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class OsTrustStatusTile : public QWidget {
    Q_OBJECT
public:
    explicit OsTrustStatusTile(ProviderContainer& scope, QWidget* parent = nullptr);
};

} // namespace tolvane
