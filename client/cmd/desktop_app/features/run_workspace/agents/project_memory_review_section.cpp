/*
 * Shows a heading and one card per memory candidate, and runs the change a card asks for. Confirm
 * and revoke go straight to mutate, while correct first asks for the new text and then joins the
 * same path. mutate marks the memory in flight, calls the service, and then either notifies the
 * owner or shows the error. The section can be destroyed while a dialog or a call is pending, so
 * the coroutines are static and hold it through a QPointer that is checked after each wait.
 */
#include "features/run_workspace/agents/project_memory_review_section.h"

#include "features/run_workspace/agents/agents_log.h"
#include "features/run_workspace/agents/project_memory_correction_dialog.h"
#include "features/run_workspace/agents/project_memory_review_card.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/chat/operations/project_memory_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Memory and project id are taken by value, so they live in the coroutine's frame until the call
// ends. The updated memory it returns is dropped: the owner reloads through onChanged instead.
QCoro::Task<void> confirmMemory(ProjectMemoryService& service, ProjectMemory memory, std::string projectId)
{
    QCoro::Task<ProjectMemory> call = service.setProjectMemoryTrust(std::move(memory), std::move(projectId));
    co_await call;
}

QCoro::Task<void> revokeMemory(ProjectMemoryService& service, ProjectMemory memory, std::string projectId)
{
    QCoro::Task<ProjectMemory> call = service.revokeProjectMemory(std::move(memory), std::move(projectId));
    co_await call;
}

} // namespace

ProjectMemoryReviewSection::ProjectMemoryReviewSection(ProviderContainer& scope, std::vector<ProjectMemory> candidates,
    std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , onChanged_(std::move(onChanged))
    , cards_({.keyOf = [](const ProjectMemory& memory) { return memory.id; },
              .make = [this](const ProjectMemory& memory) { return cardFor(memory); },
              .update = [](ProjectMemoryReviewCard* card, const ProjectMemory& memory) { card->setMemory(memory); }})
{
    setObjectName(QStringLiteral("llm_project_memory_review"));
    column_ = columnLayout(this, {0, 0, 0, 0}, kGap);
    auto* heading = rowLayout(kGap);
    heading->addWidget(glyphLabel(QStringLiteral("fact_check"), kIconSize,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }), 0, Qt::AlignVCenter);
    heading->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.run_workspace.memory_review"), QStringLiteral("待确认记忆")),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold), QStringLiteral("llm_project_memory_review_title")), 1);
    column_->addLayout(heading);
    setCandidates(candidates);
}

void ProjectMemoryReviewSection::setCandidates(const std::vector<ProjectMemory>& candidates)
{
    // The heading is item 0 of the column, so the cards are placed from 1 on.
    placeInOrder(column_, cards_.sync(QList<ProjectMemory>(candidates.begin(), candidates.end())), 1);
    // A card made by this sync starts out not busy, so the marks are set again from inFlight_.
    render();
}

// A card's buttons act on the candidate it shows when pressed.
ProjectMemoryReviewCard* ProjectMemoryReviewSection::cardFor(const ProjectMemory& memory)
{
    auto* card = new ProjectMemoryReviewCard(memory);
    connect(card, &ProjectMemoryReviewCard::confirmRequested, this, [this, card] {
        // Copied at the press: a later setCandidates may put a newer read into the card while the
        // operation still works on this one.
        const ProjectMemory shown = card->memory();
        launchGuarded(mutate(Self(this), shown, [shown](ProjectMemoryService& service, std::string projectId) {
            return confirmMemory(service, shown, std::move(projectId));
        }));
    });
    connect(card, &ProjectMemoryReviewCard::revokeRequested, this, [this, card] {
        const ProjectMemory shown = card->memory();
        launchGuarded(mutate(Self(this), shown, [shown](ProjectMemoryService& service, std::string projectId) {
            return revokeMemory(service, shown, std::move(projectId));
        }));
    });
    connect(card, &ProjectMemoryReviewCard::correctRequested, this,
        [this, card] { launchGuarded(correct(Self(this), card->memory())); });
    return card;
}

// QCoro tasks start running when called, so self is still valid up to the first co_await; past
// that point it may be null.
QCoro::Task<void> ProjectMemoryReviewSection::mutate(Self self, ProjectMemory memory, Operation operation)
{
    self->inFlight_ = memory.id;
    self->render();
    ProviderContainer& scope = self->scope_;
    // The callback is copied out before the wait, so reaching it later does not go through the
    // section.
    const std::function<void()> onChanged = self->onChanged_;
    const ChatProject* project = scope.read(currentProjectProvider).project();
    if (!project) {
        // The mark was set before the project was looked up, so it has to be cleared on this way
        // out too, or the card would stay disabled.
        self->inFlight_.reset();
        self->render();
        co_return;
    }
    // Once the section is gone, neither its scope nor its owner's callback may be there: the
    // answer is logged and nothing else is touched.
    try {
        // The project id is copied into a string here, so the project pointer is not used after
        // the wait.
        QCoro::Task<void> changing = operation(*scope.read(projectMemoryServiceProvider), project->id.toStdString());
        co_await changing;
        // A throw from the callback also lands in the handler below and is reported like a failed
        // call.
        if (self && onChanged)
            onChanged();
    } catch (...) {
        logRunWorkspaceAgentsFailure(QStringLiteral("项目记忆审核操作失败"), std::current_exception());
        if (self)
            scope.read(appFeedbackProvider).error(publicErrorMessage(std::current_exception()));
    }
    // Checked again because the callback may itself have removed the section.
    if (self) {
        self->inFlight_.reset();
        self->render();
    }
}

QCoro::Task<void> ProjectMemoryReviewSection::correct(Self self, ProjectMemory memory)
{
    QCoro::Task<std::optional<QString>> asking = showProjectMemoryCorrectionDialog(self->window(), memory.text);
    const std::optional<QString> corrected = co_await asking;
    // Cancelling leaves without having marked anything in flight; the card is not busy while the
    // dialog is open.
    if (!corrected || !self)
        co_return;
    const QString text = *corrected;
    QCoro::Task<void> changing = mutate(self, memory, [text, memory](ProjectMemoryService& service, std::string projectId) {
        return service.correctProjectMemory(text, memory, std::move(projectId));
    });
    co_await changing;
}

void ProjectMemoryReviewSection::render()
{
    // An empty inFlight_ equals no id, so after a reset all cards become usable.
    for (ProjectMemoryReviewCard* card : cards_.widgets())
        card->setBusy(inFlight_ == card->memory().id);
}

} // namespace tolvane
