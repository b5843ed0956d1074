/*
 * Hands the card's own radius and inset to the base frame.
 */
#include "features/model_config/connectors/connector_card.h"

namespace tolvane {

ConnectorCard::ConnectorCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

} // namespace tolvane
