/*
 * Copies the accessibility tree into the session as two parallel tables, refs and elements, which
 * must grow together. refs is also the queue of the walk: observeTree reads entry i while
 * appendChildren adds its children at the end, so a parent's index is smaller than its child's.
 * The walk clears the capture record along with the old snapshot, so a capture meant for pointer
 * input has to come after it.
 */
#include "runtime/computer/driver/linux/tree_walk.h"

#include <algorithm>
#include <chrono>

namespace computer::linux_desktop {
namespace {

std::string fitting(std::string text, std::size_t maxBytes)
{
    return text.size() <= maxBytes ? text : std::string();
}

void readElement(AtspiAccessible* element, ElementRecord& record)
{
    record.role = fitting(roleOf(element), MaxRoleBytes);
    record.name = fitting(nameOf(element), MaxTextBytes);
    record.enabled = enabled(element).value_or(false);
    record.focused = focused(element);
    // A password field's content never leaves the application.
    if (!secure(element))
        record.value = fitting(valueOf(element).value_or(std::string()), MaxTextBytes);
    // An unknown enabled state was stored as false above, so such an element offers no actions
    // either.
    record.actions = record.enabled ? actions(element) : 0;
}

// Appends the element's children that are not in the table yet, while there is room.
void appendChildren(NativeSession& session, std::size_t parent, std::size_t limit)
{
    AtspiAccessible* element = session.refs[parent].get();
    const int count = childCount(element);
    if (count < 1)
        return;
    const std::size_t room = limit - session.refs.size();
    // Judged by the reported count: with 5 children and room for 3, the walk is marked truncated
    // and only the first 3 are looked at.
    if (static_cast<std::size_t>(count) > room)
        session.truncated = true;
    const int take = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), room));
    for (int i = 0; i < take && session.refs.size() < limit; ++i) {
        AccessibleRef child = childAt(element, i);
        if (!child)
            continue;
        // An element may be reported twice or lead back to an ancestor; without this check a cycle
        // would fill the table up to the limit.
        const bool known = std::any_of(session.refs.begin(), session.refs.end(),
            [&](const AccessibleRef& seen) { return sameElement(seen.get(), child.get()); });
        if (known)
            continue;
        session.refs.push_back(child);
        // Only the parent is known yet. The other fields keep their defaults until the walk
        // reaches this entry, and for good if the deadline comes first.
        session.elements.push_back(ElementRecord{static_cast<int>(parent)});
    }
}

} // namespace

NativeStatus observeTree(NativeSession& session, int limit, int millis)
{
    if (NativeStatus alive = aliveStatus(session); alive != NativeStatus::Ok)
        return alive;
    if (limit < 1 || limit > MaxWalkElements || millis < 1 || millis > MaxWalkMillis)
        return NativeStatus::Unsupported;
    clearSnapshot(session);
    session.refs.reserve(static_cast<std::size_t>(limit));
    session.elements.reserve(static_cast<std::size_t>(limit));
    session.refs.push_back(session.root);
    session.elements.push_back(ElementRecord{-1});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);

    for (std::size_t i = 0; i < session.refs.size(); ++i) {
        if (std::chrono::steady_clock::now() >= deadline) {
            session.truncated = true;
            break;
        }
        AtspiAccessible* element = session.refs[i].get();
        // An element of another process means the tree is not the target's any more.
        if (processOf(element) != session.process.pid) {
            clearSnapshot(session);
            return NativeStatus::Gone;
        }
        readElement(element, session.elements[i]);
        appendChildren(session, i, static_cast<std::size_t>(limit));
    }
    return aliveStatus(session);
}

} // namespace computer::linux_desktop
