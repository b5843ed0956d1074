#include "features/remote_control/remote_control_card.h"

namespace tolvane {

RemoteControlCard::RemoteControlCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

} // namespace tolvane
