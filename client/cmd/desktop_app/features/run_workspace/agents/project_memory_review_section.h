#pragma once

// The memory candidates the node agent proposes for the current project, each to confirm (it
// becomes verified memory), revoke, or correct (the old item is revoked and kept for audit).
// One change is marked in flight at a time; a change sends nothing without a current project.
// After a change `onChanged` runs (the owner reloads the candidates and what depends on them);
// failures show their public message and reload nothing.
//
//   auto* section = new ProjectMemoryReviewSection(scope, candidates, [&] { reloadCandidates(); });
//   section->setCandidates(reloaded);   // each candidate's card kept by its id, set in place

#include "features/chat/operations/project_memory.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProjectMemoryReviewCard;
class ProjectMemoryService;
class ProviderContainer;

class ProjectMemoryReviewSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 20;
    static constexpr int kGap = 8;

    ProjectMemoryReviewSection(ProviderContainer& scope, std::vector<ProjectMemory> candidates,
        std::function<void()> onChanged, QWidget* parent = nullptr);

    void setCandidates(const std::vector<ProjectMemory>& candidates);

    const std::optional<QString>& inFlightId() const { return inFlight_; }

private:
    using Operation = std::function<QCoro::Task<void>(ProjectMemoryService&, std::string projectId)>;
    using Self = QPointer<ProjectMemoryReviewSection>;

    static QCoro::Task<void> mutate(Self self, ProjectMemory memory, Operation operation);
    static QCoro::Task<void> correct(Self self, ProjectMemory memory);
    ProjectMemoryReviewCard* cardFor(const ProjectMemory& memory);
    void render();

    ProviderContainer& scope_;
    std::function<void()> onChanged_;
    QVBoxLayout* column_ = nullptr;
    KeyedWidgets<ProjectMemory, ProjectMemoryReviewCard> cards_;
    std::optional<QString> inFlight_;
};

} // namespace tolvane
