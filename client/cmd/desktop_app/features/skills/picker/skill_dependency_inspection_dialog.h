#pragma once

// One skill's dependency report: a row per dependency with its reason, and for a missing MCP
// server of the market an install button. While one install runs, every button is disabled and
// the pressed one spins; a successful install closes the dialog.
//
//   launchGuarded(showSkillDependencyInspection(picker, inspection, installProcedure));

#include "features/skills/picker/resource_access_list_view.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/skills.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QPushButton;

namespace tolvane {

class ButtonBusyIcon;

// Installs one dependency; true when it got installed.
using SkillDependencyInstaller = std::function<QCoro::Task<bool>(brivanta::facade::llm::SkillDependencyStatus)>;

class SkillDependencyInspectionDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 560;
    static constexpr int kMaxContentHeight = 520;

    // `accessList` shows the required accesses below the rows when it makes a view.
    SkillDependencyInspectionDialog(QWidget* parent, brivanta::facade::llm::SkillDependencyInspection inspection,
        SkillDependencyInstaller onInstall, const ResourceAccessListView& accessList = {});

    const QString& installingDependencyId() const { return installingDependencyId_; }

private:
    SkillDependencyInspectionDialog(QWidget* parent, brivanta::facade::llm::SkillDependencyInspection inspection,
        SkillDependencyInstaller onInstall, const ResourceAccessListView& accessList, QPushButton* close);

    using Self = QPointer<SkillDependencyInspectionDialog>;
    static QCoro::Task<void> install(Self self, brivanta::facade::llm::SkillDependencyStatus status);
    void render();

    const brivanta::facade::llm::SkillDependencyInspection inspection_;
    SkillDependencyInstaller onInstall_;
    QString installingDependencyId_;
    QList<QPair<QString, QPushButton*>> installButtons_;
    QList<ButtonBusyIcon*> busyIcons_;
    QPushButton* close_ = nullptr;
};

QCoro::Task<void> showSkillDependencyInspection(QWidget* parent,
    brivanta::facade::llm::SkillDependencyInspection inspection, SkillDependencyInstaller onInstall,
    ResourceAccessListView accessList = {});

} // namespace tolvane
