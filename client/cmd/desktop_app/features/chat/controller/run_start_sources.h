#pragma once

// What other areas add to a turn the chat page starts: the tools the run may use once the
// computer-use state of the space and thread had its say, and the goal the run works on. The app
// joins the run workspace's goals and tools here; a part left empty sends the project's tools as
// chosen, or no goal.
//
//   RunStartSources sources{.goal = [&] { return std::optional(GoalSelection{"g1", 3}); }};
//   new ComposerRunChoices(scope, std::move(sources), page);

#include "features/chat/engine/run_start.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

struct RunStartSources {
    std::function<QStringList(const QString& threadId, const QStringList& selectedToolIds)> tools;
    std::function<std::optional<GoalSelection>()> goal;
};

} // namespace tolvane
