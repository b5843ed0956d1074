#pragma once

// Starts a new project from a source file (split later by one of four splitters) or by hand (an
// empty first chapter). Create hands the request to `onCreate` and closes at once, so nobody waits
// for the node agent; a warning keeps the dialog open with everything entered.
//
//   CreateProjectDialog::open(this, scope, [this](ProjectCreation request) { create(request); });

#include "features/voice_production/presentation/pages/creation/project_creation_draft.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class CreateProjectDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    using OnCreate = std::function<void(ProjectCreation)>;

    static CreateProjectDialog* open(QWidget* parent, ProviderContainer& scope, OnCreate onCreate);

    const ProjectCreationDraft& draft() const { return draft_; }
    // The part below the mode switch, rebuilt on every choice.
    void setManual(bool manual);
    void chooseSplitter(SplitterMode mode);
    void create();

private:
    struct Parts;
    CreateProjectDialog(QWidget* parent, ProviderContainer& scope, OnCreate onCreate, Parts parts);
    static Parts buildParts();

    void rebuildSource();
    QWidget* providerSelector();
    void pickFile();
    void pickOutputDir();

    ProviderContainer& scope_;
    OnCreate onCreate_;
    ProjectCreationDraft draft_;
    QPushButton* fileSegment_;
    QPushButton* manualSegment_;
    QVBoxLayout* source_;
    QLineEdit* nameField_;
    QLineEdit* outputField_;
    Subscription providersWatch_;
};

} // namespace tolvane::voice_production
