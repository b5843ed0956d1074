/*
 * Forwards to the shared dividerLine and adds no styling of its own.
 */
#include "features/thread_tools/common/thread_tool_divider.h"

#include "core/widgets/layout/divider_line.h"

#include <QWidget>

namespace tolvane {

QWidget* threadToolDivider()
{
    return dividerLine();
}

} // namespace tolvane
