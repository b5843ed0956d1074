#pragma once

// The 角色 tab of a project: a stats bar over one card per role, 导入历史角色 to copy roles from
// another project, and 新增角色. Every change there reads the project's role list again.

#include "core/state/subscription.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class RoleManagerPanel : public QWidget {
    Q_OBJECT
public:
    RoleManagerPanel(ProviderContainer& scope, QString projectId, QWidget* parent = nullptr);

    void openImport();
    void openAddRole();

private:
    void rebuild();

    ProviderContainer& scope_;
    QString projectId_;
    QHBoxLayout* stats_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* add_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    Subscription watch_;
};

} // namespace tolvane::voice_production
