#pragma once

// The settings screen on which the user shapes the assistant persona of the signed-in profile
// ("/settings/persona"):
//
//   auto* page = new PersonaPage(scope);   // loads the persona, follows the watch while open
//
// The form is a local copy: changes from elsewhere are taken over only while it holds no unsaved
// edits, and a save always builds on the newest revision held. Leaving it with unsaved edits asks
// first (unsaved_work_guard.h). Closing the page stops the watch.

#include "core/identity/persona_draft.h"
#include "core/identity/persona_state.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tolvane {

class PersonaController;
class ProviderContainer;
class ButtonBusyIcon;

class PersonaPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 760;
    static constexpr int kMinInstructionLines = 3;
    static constexpr int kMaxInstructionLines = 8;

    explicit PersonaPage(ProviderContainer& scope, QWidget* parent = nullptr);

    bool isDirty() const { return dirty_; }

signals:
    // The back arrow of the title bar.
    void backRequested();

private:
    void followScope();
    void bindScopeHolders();
    void followHolder();
    void render();
    void renderScopeCard();
    void scheduleTakeOver(const PersonaSnapshot& snapshot);
    void fillForm(const PersonaDraft& draft);
    void setDirty();
    void updateCounters();
    void setSaving(bool saving);
    PersonaDraft formDraft() const;
    // The form's draft normalised, or none when a check refuses it: the user is told and the
    // field at fault takes the focus.
    std::optional<PersonaDraft> checkedDraft();
    void save();
    void resetDraft();
    // True once the service took the draft for the scope still in force.
    static QCoro::Task<bool> runSave(QPointer<PersonaPage> self, ProfileIdentityScope scope, PersonaDraft draft);
    // The save the question on leaving offers: true once the edits are saved.
    static QCoro::Task<bool> saveOnLeaving(QPointer<PersonaPage> self);

    ProviderContainer& container_;
    std::optional<ProfileIdentityScope> scope_;
    QPointer<PersonaController> persona_;
    std::optional<qint64> loadedRevision_;
    std::optional<qint64> pendingRevision_;
    PersonaPreset preset_ = PersonaPreset::professional;
    bool dirty_ = false;
    bool filling_ = false;
    std::optional<PersonaPhase> shownPhase_;

    Subscription scopeWatch_;
    Subscription personaWatch_;
    Subscription authWatch_;
    Subscription spaceWatch_;
    Subscription workspacesWatch_;

    QStackedWidget* body_;
    QWidget* loading_;
    QWidget* failure_;
    QWidget* editor_;
    QLabel* scopeLines_;
    QFrame* summary_;
    QLabel* summaryTitle_;
    QLabel* summaryHelp_;
    QLineEdit* address_;
    QLineEdit* name_;
    QPlainTextEdit* instructions_;
    QLabel* addressBytes_;
    QLabel* nameBytes_;
    QLabel* instructionsBytes_;
    QButtonGroup* presets_;
    QPushButton* reset_;
    QPushButton* save_;
    ButtonBusyIcon* saveIcon_;
};

} // namespace tolvane
