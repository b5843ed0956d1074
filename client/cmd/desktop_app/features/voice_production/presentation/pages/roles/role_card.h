#pragma once

// One role of a project: avatar, name and line count, the profile and delete buttons, the
// profile's chips and the voice row with 绑定 / 更换. After a voice binding or a deletion the
// project's role list is read again; a failure leaves the card as it was and says why.

#include "features/voice_production/domain/models/role_info.h"

#include <QFrame>

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class RoleCard : public QFrame {
    Q_OBJECT
public:
    RoleCard(ProviderContainer& scope, QString projectId, RoleInfo role, QWidget* parent = nullptr);

    void pickVoice();
    void confirmDelete();

private:
    ProviderContainer& scope_;
    QString projectId_;
    RoleInfo role_;
};

} // namespace tolvane::voice_production
