#pragma once

// What the run workspace shows of a connector action: its digest, its target and its state, in
// the current language, and the icon glyph of the state (a Material Icons name).
//
//   label->setText(ConnectorActionLabels::target(action));
//   digest->setText(tr("connector.actions.digest", std::nullopt, {{"digest", ConnectorActionLabels::hex(action.action_sha256())}}));

#include "brivanta/facade/llm/connectors.pb.h"

#include <QString>

#include <string>

namespace tolvane::ConnectorActionLabels {

namespace llm = brivanta::facade::llm;

// Two lower-case hex digits per byte, no separator.
QString hex(const std::string& bytes);
// The browser origin when the target has one, else the resource id.
QString target(const llm::ConnectorAction& action);
// Looked up by the state's number, so a state newer than this app still gets a key of its form.
QString state(llm::ConnectorActionState state);
QString stateIcon(llm::ConnectorActionState state);

} // namespace tolvane::ConnectorActionLabels
