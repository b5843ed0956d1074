#include "runtime/computer/driver/linux/native_session.h"

namespace computer::linux_desktop {

std::unique_ptr<NativeSession> openSession(const std::string& identity, NativeStatus& status)
{
    // Several instances count as gone: the target must be unambiguous.
    const std::vector<ProcessIdentity> processes = processesNamed(identity);
    if (processes.size() != 1) {
        status = NativeStatus::Gone;
        return nullptr;
    }
    status = NativeStatus::Permission;
    if (!accessibilityAvailable())
        return nullptr;
    auto session = std::make_unique<NativeSession>();
    session->display = XDisplay::open();
    if (!session->display || !session->display->hasInput())
        return nullptr;
    session->process = processes.front();
    session->root = applicationOf(session->process.pid);
    if (!session->root) {
        // The process runs but shows nothing on the accessibility bus (yet).
        status = NativeStatus::Gone;
        return nullptr;
    }
    status = NativeStatus::Ok;
    return session;
}

void clearSnapshot(NativeSession& session)
{
    session.refs.clear();
    session.elements.clear();
    session.truncated = false;
    session.captureWindow = 0;
    session.captureBounds = {};
}

NativeStatus aliveStatus(const NativeSession& session)
{
    // The X server went away: the window the session drives has gone with it.
    if (session.display && session.display->lost())
        return NativeStatus::Gone;
    if (!accessibilityAvailable() || !session.display)
        return NativeStatus::Permission;
    if (liveProcess(session.process.pid) != session.process)
        return NativeStatus::Gone;
    return NativeStatus::Ok;
}

} // namespace computer::linux_desktop
