#pragma once

// The skills of the current project, chosen in a modal dialog: the shared skill list grouped by
// category with search, selection within what each skill's dependencies allow, the token cost
// against an 8000-token budget, dependency details with installs, and the community sync. The
// selection lives in the dialog until it is confirmed; confirming saves it into the project the
// dialog opened for without waiting.
//
//   launchGuarded(showSkillPicker(window, scope));   // warns instead without a current project

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/skills.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class SkillPickerSearchField;

class SkillPickerDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kTokenBudget = 8000;
    static constexpr int kSectionGap = 12;
    static constexpr int kGroupGap = 8;
    static constexpr double kHeaderIconSize = 16;
    static constexpr double kTitleIconSize = 22;
    static constexpr double kStateIconSize = 48;

    SkillPickerDialog(QWidget* parent, ProviderContainer& scope, QString projectId);

    const QString& projectId() const { return projectId_; }
    const QStringList& selectedIds() const { return selectedIds_; }
    bool initialised() const { return initialised_; }

    // Whether the dependency can be installed; reports its outcome to the user.
    using Self = QPointer<SkillPickerDialog>;
    static QCoro::Task<bool> installDependency(Self self, QString skillId,
        brivanta::facade::llm::SkillDependencyStatus status);

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QPushButton* selectAll;
        QPushButton* clearAll;
        QVBoxLayout* bannerSlot;
        QVBoxLayout* budgetSlot;
        SkillPickerSearchField* search;
        QVBoxLayout* body;
        QPushButton* cancel;
        QPushButton* confirm;
    };
    static Parts buildParts();
    SkillPickerDialog(QWidget* parent, ProviderContainer& scope, QString projectId, Parts parts);

    void toggle(const QString& id, bool on);
    void selectAll();
    void render();
    void renderBody();
    void scheduleRender();

    ProviderContainer& scope_;
    const QString projectId_;
    Parts parts_;
    QStringList selectedIds_;
    bool initialised_ = false;
    bool renderPending_ = false;
    QString query_;
};

QCoro::Task<void> showSkillPicker(QWidget* parent, ProviderContainer& scope);

} // namespace tolvane
