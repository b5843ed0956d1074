/*
 * Loads the project, chapter and line lists from the service and turns each outcome into a new
 * state. Each operation shows loading or waits for the call, then writes only if the notifier
 * still exists. The line list also remembers the chapter last asked for, which reload() and the
 * late-reply check use.
 */
#include "features/voice_production/state/voice_production_list_notifiers.h"

#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane::voice_production {

QCoro::Task<void> ProjectListNotifier::load()
{
    QPointer<ProjectListNotifier> self(this);
    setState(state().copyWith({.isLoading = true}));
    try {
        auto page = co_await service_.listProjects();
        if (self) {
            setState(state().copyWith({.projects = std::move(page.projects), .isLoading = false, .total = page.total}));
        }
    } catch (...) {
        if (self) {
            setState(state().copyWith({.isLoading = false, .error = publicErrorMessage(std::current_exception())}));
        }
    }
}

// The row goes only after the service has confirmed; list and total are read after the wait, so a
// load that ended meanwhile is kept.
QCoro::Task<void> ProjectListNotifier::deleteProject(QString projectId)
{
    QPointer<ProjectListNotifier> self(this);
    try {
        co_await service_.deleteProject(projectId);
        if (self) {
            setState(state().copyWith(
                {.projects = withoutDeleted(state().projects(), projectId), .total = state().total() - 1}));
        }
    } catch (...) {
        if (self) {
            setState(state().copyWith({.error = publicErrorMessage(std::current_exception())}));
        }
    }
}

QCoro::Task<void> ChapterListNotifier::load(QString projectId)
{
    QPointer<ChapterListNotifier> self(this);
    setState({state().chapters, true, std::nullopt});
    try {
        auto page = co_await service_.listChapters(projectId);
        if (self) {
            setState({std::move(page.chapters), false, std::nullopt});
        }
    } catch (...) {
        if (self) {
            setState({state().chapters, false, publicErrorMessage(std::current_exception())});
        }
    }
}

QCoro::Task<void> LineListNotifier::load(QString chapterId)
{
    QPointer<LineListNotifier> self(this);
    chapterId_ = chapterId;
    // The old lines keep their old chapter id until new ones arrive. With A shown, a failed load
    // of B leaves A's lines labelled A, while reload() asks for B.
    setState({state().lines, true, std::nullopt, state().chapterId});
    try {
        auto page = co_await service_.getChapterLines(chapterId);
        // A slower reply of a chapter left meanwhile would show its lines under the new one.
        if (self && chapterId_ == chapterId) {
            setState({std::move(page.lines), false, std::nullopt, chapterId});
        }
    } catch (...) {
        if (self && chapterId_ == chapterId) {
            setState({state().lines, false, publicErrorMessage(std::current_exception()), state().chapterId});
        }
    }
}

QCoro::Task<void> LineListNotifier::reload()
{
    if (!chapterId_.isEmpty()) {
        co_await load(chapterId_);
    }
}

} // namespace tolvane::voice_production
