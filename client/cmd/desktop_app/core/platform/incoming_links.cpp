/*
 * Hands application links to a single listener, holding them in arrival order while there is none.
 */
#include "core/platform/incoming_links.h"

#include <utility>

namespace tolvane {

IncomingLinks& IncomingLinks::instance()
{
    static IncomingLinks links;
    return links;
}

void IncomingLinks::subscribe(Listener listener)
{
    listener_ = std::move(listener);
    // Emptied before the replay, so a later subscribe() does not get the same links again.
    const QStringList held = std::exchange(held_, {});
    for (const QString& link : held) {
        if (listener_) {
            listener_(link);
        }
    }
}

void IncomingLinks::deliver(const QString& link)
{
    if (link.isEmpty()) {
        return;
    }
    if (!listener_) {
        held_.append(link);
        return;
    }
    listener_(link);
}

void deliverIncomingLink(const QString& link)
{
    IncomingLinks::instance().deliver(link);
}

}  // namespace tolvane
