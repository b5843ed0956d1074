#pragma once

#include "features/agent_tools/tool_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct AvailableToolsState {
    bool isLoading = false;
    QList<ToolInfo> tools;
    // The public message of the last failed load.
    std::optional<QString> error;

    // Keeps the tools; the given error always replaces the old one, so none clears it.
    AvailableToolsState copyWith(std::optional<QString> nextError, bool nextIsLoading) const
    {
        return {nextIsLoading, tools, std::move(nextError)};
    }

    bool operator==(const AvailableToolsState&) const = default;
};

} // namespace tolvane
