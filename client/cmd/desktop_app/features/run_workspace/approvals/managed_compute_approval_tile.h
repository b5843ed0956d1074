#pragma once

// The approval of one retrieval step that a run wants to send to a compute node on the LAN (the
// query for embedding, or the query and its passages for reranking). A decision is offered only
// while the request is complete and made for the window's own profile and space; a reply that
// comes back after the account, the space or the approval changed is dropped. The view is built
// once for each of its states (offering a decision, sending one, done); a new language or scope
// and new texts of the same state are set where they stand.
//
//   auto* tile = new ManagedComputeApprovalTile(scope, approval, seams);
//   tile->setApproval(next);   // the panel's next record; another id starts over

#include "features/run_workspace/approvals/run_approval_tile_seams.h"

#include "features/chat/domain/run_approval.h"

#include "core/services/capability_routing_scope.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class RunWorkspaceTile;

class ManagedComputeApprovalTile : public QWidget {
    Q_OBJECT
public:
    enum class Submission { idle, pending, resolved };

    ManagedComputeApprovalTile(ProviderContainer& scope, RunApproval approval, RunApprovalTileSeams seams,
        QWidget* parent = nullptr);

    void setApproval(RunApproval approval);
    const RunApproval& approval() const { return approval_; }
    Submission submission() const { return submission_; }
    // The request may be decided under the scope in force.
    bool isCurrent() const;

private:
    using Self = QPointer<ManagedComputeApprovalTile>;
    static QCoro::Task<void> runResolve(Self self, RunApprovalDecision decision);

    std::optional<CapabilityRoutingScope> scopeInForce() const;
    void resolve(RunApprovalDecision decision);
    QString detailsText() const;
    QString statusText() const;
    bool offersDecision() const;
    void build();
    void present();

    ProviderContainer& container_;
    RunApproval approval_;
    RunApprovalTileSeams seams_;
    Submission submission_ = Submission::idle;
    Subscription scopeWatch_;
    Subscription languageWatch_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;

    // The parts of the view built last, and the state it was built for.
    QString shape_;
    RunWorkspaceTile* tileView_ = nullptr;
    QLabel* details_ = nullptr;
    QPushButton* reject_ = nullptr;
    QPushButton* approve_ = nullptr;
};

} // namespace tolvane
