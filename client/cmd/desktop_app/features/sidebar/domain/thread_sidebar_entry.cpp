/*
 * Compares sidebar entries by their project and by sameThread, and joins the thread's two ids into
 * the one key that ordering and duplicate checks share.
 */
#include "features/sidebar/domain/thread_sidebar_entry.h"

#include "features/sidebar/domain/nul_joined_key.h"
#include "features/sidebar/domain/thread_list.h"

namespace tolvane {

QString ThreadSidebarEntry::identity() const
{
    return nulJoinedKey(QString::fromStdString(thread.project_id()), QString::fromStdString(thread.thread_id()));
}

bool ThreadSidebarEntry::operator==(const ThreadSidebarEntry& other) const
{
    return project == other.project && sameThread(thread, other.thread);
}

} // namespace tolvane
