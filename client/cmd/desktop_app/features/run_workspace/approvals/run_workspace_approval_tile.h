#pragma once

// One approval of the current run in the run workspace panel, and the place where the user
// answers it: approve, reject, confirm the rest of the run's steps automatically, answer the
// run's questions, cancel them, or open an MCP server's authentication page. Every decision is
// one call of the resolution gateway. An approval whose binding evidence is incomplete is shown
// without any decision; a question with an automatic-resolution deadline counts down once a
// second and offers nothing once it has passed. LAN compute asks are shown by
// ManagedComputeApprovalTile instead. The view is built once for each set of controls it offers;
// a second of the countdown, a pick, a busy spell, a new language and new texts of the same
// approval are set where they stand.
//
//   auto* tile = new RunWorkspaceApprovalTile(scope, approval, seams);
//   tile->setApproval(next);   // the panel's rebuild hands the tile the record at its place

#include "features/run_workspace/approvals/run_approval_actions.h"
#include "features/run_workspace/approvals/run_approval_questions.h"
#include "features/run_workspace/approvals/run_approval_tile_seams.h"

#include "features/chat/domain/run_approval.h"

#include "core/async/timer.h"
#include "core/state/provider_container.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class RunWorkspaceTile;
class ThemedTextField;
class UserQuestionField;

class RunWorkspaceApprovalTile : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kCountdownTickMs = 1000;

    RunWorkspaceApprovalTile(ProviderContainer& scope, RunApproval approval, RunApprovalTileSeams seams,
        QWidget* parent = nullptr);
    ~RunWorkspaceApprovalTile() override;

    // Same id, auto-resolution and status: only the contents change. Otherwise the countdown starts
    // over and the tile may resolve (or auto-approve) again. Answers typed so far stay.
    void setApproval(RunApproval approval);
    const RunApproval& approval() const { return approval_; }

    bool isBusy() const { return busy_; }
    bool isResolved() const { return resolved_; }
    bool deadlineHasPassed() const;
    bool showsManagedCompute() const;

private:
    using Self = QPointer<RunWorkspaceApprovalTile>;
    static QCoro::Task<void> runResolve(Self self, RunApprovalDecision decision);
    static QCoro::Task<void> runAnswer(Self self, std::vector<RunApprovalAnswerInput> answers);
    static QCoro::Task<void> runOpenAuthentication(Self self, QString address);

    void resolve(RunApprovalDecision decision);
    void enableAutoApproval();
    void answerQuestions();
    void openAuthentication();
    void resetAutoResolutionTimer();
    void tick();
    void watchAutoApproval();
    void scheduleAutoApprovalIfDue();

    // What is shown at this moment, as the view is built or set from it.
    struct Shown {
        QString title;
        QString subtitle;
        QString status;
        std::vector<ApprovalAction> actions;
        bool detailed = false;
    };
    Shown shown() const;
    // The parts a view is built of: the same again is set in place.
    QString shapeOf(const Shown& shown) const;

    ThemedTextField* textFieldFor(const UserQuestionItem& question);
    RunApprovalQuestionDrafts drafts() const;
    QList<QWidget*> actionWidgets(const std::vector<ApprovalAction>& actions);
    QWidget* questionColumn(const QList<QWidget*>& leading, QWidget* cancel, QWidget* submit);
    void parkTextFields();
    void replaceContent(QWidget* next);
    void build(const Shown& shown);
    void setInPlace(const Shown& shown);
    void present();

    ProviderContainer& container_;
    RunApproval approval_;
    RunApprovalTileSeams seams_;

    bool busy_ = false;
    bool resolved_ = false;
    bool autoApprovalScheduled_ = false;
    std::map<QString, QSet<QString>> selections_;
    std::map<QString, bool> booleans_;
    // The typed answers, one field per question shown, kept for the tile's life.
    std::map<QString, ThemedTextField*> textFields_;
    Timer countdown_;
    QDateTime now_;

    Subscription autoApprovalWatch_;
    QString watchedRunId_;
    Subscription languageWatch_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;

    // The parts of the view built last, for `shape_`; empty while the LAN compute tile is shown.
    QString shape_;
    RunWorkspaceTile* tileView_ = nullptr;
    QLabel* details_ = nullptr;
    std::vector<QPushButton*> buttons_;   // one for each action but `questions`, in order
    std::vector<UserQuestionField*> questionViews_;   // one for each question, in order
};

} // namespace tolvane
