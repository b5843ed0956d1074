/*
 * Hands the shared radius and inset to the frame's constructor.
 */
#include "features/connector_settings/connector_card.h"

namespace tolvane {

ConnectorCard::ConnectorCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

} // namespace tolvane
