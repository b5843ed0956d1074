#pragma once

// Words and icons of connector accounts, looked up by the enumeration's number
// ("connector.state.2"), so a new value needs only a new table entry.

#include "brivanta/facade/llm/connectors.pb.h"

#include <QString>

namespace tolvane::ConnectorLabels {

QString stateLabel(int state);
QString kindLabel(int kind);
QString operationLabel(int operation);
QString decisionLabel(int decision);
// A Material icon name; MCP and unknown kinds share the generic extension icon.
QString kindIcon(int kind);

} // namespace tolvane::ConnectorLabels
