#pragma once

// One connected account under the chosen profile: kind, label, state, revision, each operation
// with its decision, and its resource scopes and browser origins when it has any.

#include "features/connector_settings/connector_card.h"

#include "brivanta/facade/llm/connectors.pb.h"

namespace tolvane {

class ConnectorCapabilityCard : public ConnectorCard {
    Q_OBJECT
public:
    explicit ConnectorCapabilityCard(const brivanta::facade::llm::ConnectorAccountCapability& account,
        QWidget* parent = nullptr);
};

} // namespace tolvane
