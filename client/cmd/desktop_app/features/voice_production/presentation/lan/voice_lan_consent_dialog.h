#pragma once

// The waiting requests of a project (one card each) and the devices the current space always
// allows, each with a revoke button. Opened under one account and space: once either changes it
// shows only a notice, never the new space's requests.
//
//   VoiceLanConsentDialog::open(parent, scope, projectId, openedScope);

#include "core/services/capability_routing_scope.h"
#include "features/voice_production/state/lan/voice_lan_watch.h"

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
class ResponsiveDialog;
}

namespace tolvane::voice_production {

class VoiceLanConsentDialogBody : public QWidget {
    Q_OBJECT
public:
    VoiceLanConsentDialogBody(ProviderContainer& scope, QString projectId, CapabilityRoutingScope opened,
        QWidget* parent = nullptr);

    static ResponsiveDialog* open(QWidget* parent, ProviderContainer& scope, const QString& projectId,
        const CapabilityRoutingScope& opened);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool sameScope() const;
    void bind();
    void rebuild();
    void decide(int index, int decision);
    void revoke(int index);

    ProviderContainer& scope_;
    QString projectId_;
    CapabilityRoutingScope opened_;
    VoiceLanWatch lan_;
    Subscription providerWatch_;
    QVBoxLayout* column_ = nullptr;
};

} // namespace tolvane::voice_production
