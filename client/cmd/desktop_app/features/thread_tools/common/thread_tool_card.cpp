/*
 * Fixes the corner radius and inset of the shared card frame.
 */
#include "features/thread_tools/common/thread_tool_card.h"

namespace tolvane {

ThreadToolCard::ThreadToolCard(QWidget* parent) : LowSurfaceCardFrame(kRadius, kInset, parent) {}

} // namespace tolvane
