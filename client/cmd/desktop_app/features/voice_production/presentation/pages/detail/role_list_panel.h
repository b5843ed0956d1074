#pragma once

// The roles of a project with their line counts, voices and profiles, as the node agent lists them.

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class RoleListPanel : public QWidget {
    Q_OBJECT
public:
    RoleListPanel(ProviderContainer& scope, QString projectId, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QString projectId_;
    QVBoxLayout* list_ = nullptr;
    Subscription watch_;
};

} // namespace tolvane::voice_production
