#pragma once

// The tagged logger of the run workspace's agent sections. A failure is logged with our own words
// and the failure's type; its text (which may carry the node agent's) stays out of the line.

#include <QString>

#include <exception>

namespace tolvane {

void logRunWorkspaceAgentsFailure(const QString& what, std::exception_ptr error);

} // namespace tolvane
