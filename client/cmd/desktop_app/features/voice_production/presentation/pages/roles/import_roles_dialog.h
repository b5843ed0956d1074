#pragma once

// Copies chosen role profiles from another project: first the other projects, then the roles of
// the one picked (all chosen at first), whether same-named roles are overwritten, and the import.
// A failed project or role list reads as an empty one.

#include "features/voice_production/domain/models/voice_production_project.h"
#include "features/voice_production/domain/models/role_info.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace tolvane {
class AppSwitch;
class ButtonBusyIcon;
class ProviderContainer;
}

namespace tolvane::voice_production {

class ImportRolesDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    ImportRolesDialog(QWidget* parent, ProviderContainer& scope, QString targetProjectId);
    // Shows the dialog and returns at once; an import refreshes the target's role list.
    static ImportRolesDialog* open(QWidget* parent, ProviderContainer& scope, QString targetProjectId);

    const std::vector<VoiceProductionProject>& projects() const { return projects_; }
    const std::optional<QString>& sourceProjectId() const { return sourceId_; }
    const QStringList& chosenNames() const { return chosen_; }
    bool loading() const { return loading_; }
    void selectProject(const QString& sourceId);
    void toggleRole(const QString& name);
    void toggleAll();
    void back();
    void setOverwrite(bool overwrite);
    void doImport();

private:
    struct Parts;
    ImportRolesDialog(QWidget* parent, ProviderContainer& scope, QString targetProjectId, Parts parts);
    static Parts buildParts();
    void loadProjects();
    bool allChosen() const;
    void rebuild();
    void buildProjectList();
    void buildRoleSelector();

    ProviderContainer& scope_;
    QString targetId_;
    std::vector<VoiceProductionProject> projects_;
    std::optional<QString> sourceId_;
    std::vector<RoleInfo> sourceRoles_;
    QStringList chosen_;
    bool overwrite_ = false;
    bool loading_ = false;
    bool importing_ = false;
    QVBoxLayout* body_;
    QPushButton* back_;
    QPushButton* import_;
    ButtonBusyIcon* busy_;
};

} // namespace tolvane::voice_production
