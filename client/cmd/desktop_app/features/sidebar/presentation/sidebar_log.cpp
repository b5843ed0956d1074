/*
 * Creates the sidebar's logger on first use and shares it afterwards.
 */
#include "features/sidebar/presentation/sidebar_log.h"

namespace tolvane {

const TaggedLogger& sidebarLogger()
{
    static const TaggedLogger log(QStringLiteral("TaskSidebar"));
    return log;
}

} // namespace tolvane
