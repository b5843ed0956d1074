#pragma once

// Prepares the local resources knowledge bases need (scanned documents, image search, languages)
// through the shared preparation panel, for the knowledge base named (none: empty id). While a
// preparation step runs the dialog cannot be closed.
//
//   co_await showKnowledgeQuickSetupDialog(window, scope);            // from the index page
//   co_await showKnowledgeQuickSetupDialog(window, scope, base.id);   // from a knowledge base

#include "features/preparation/domain/preparation_owner.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPushButton;

namespace tolvane {

class ProviderContainer;

class KnowledgeQuickSetupDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope,
        std::optional<CapabilityRoutingScope> routing, QString knowledgeBaseId);

    const std::optional<PreparationOwner>& owner() const { return owner_; }
    QPushButton* actionButton() const { return action_; }
    bool busy() const;

    void done(int result) override;

protected:
    // A tap outside leaves the dialog open, but Escape closes it unless a preparation runs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Parts;
    KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope, std::optional<PreparationOwner> owner);
    KnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope, std::optional<PreparationOwner> owner, Parts parts);
    static Parts buildParts(ProviderContainer& scope, const std::optional<PreparationOwner>& owner);
    void sync();

    ProviderContainer& scope_;
    std::optional<PreparationOwner> owner_;
    QPushButton* action_;
    Subscription watching_;
};

QCoro::Task<void> showKnowledgeQuickSetupDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId = {});

} // namespace tolvane
