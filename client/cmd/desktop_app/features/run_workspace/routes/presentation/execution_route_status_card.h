#pragma once

// One status line of the section: a spinner while busy, else its icon; the title and, when
// given, a detail below it. Read out as one live region.

#include "features/run_workspace/routes/presentation/execution_route_card.h"

#include <QString>

#include <optional>

namespace tolvane {

struct ExecutionRouteStatus {
    QString glyph;
    QString title;
    std::optional<QString> detail;
    bool busy = false;
    // The colour of the icon.
    ColorFn color;
};

class ExecutionRouteStatusCard : public ExecutionRouteCard {
    Q_OBJECT
public:
    explicit ExecutionRouteStatusCard(ExecutionRouteStatus status, QWidget* parent = nullptr);
};

}  // namespace tolvane
