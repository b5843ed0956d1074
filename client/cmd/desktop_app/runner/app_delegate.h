#pragma once

#include <memory>

namespace tolvane {

class MethodChannelRegistry;
class SecurityScopedBookmarkHandler;

// The host's start and end: ignores SIGPIPE from its construction on, opens the native channels
// on the registry App uses, and releases every bookmark access when the application quits.
class AppDelegate {
public:
    AppDelegate();
    ~AppDelegate();

    // The paths, clipboard image and system speech channels; needs the QGuiApplication.
    void setUpMainWindow(MethodChannelRegistry& channels);
    // The bookmark channel, once the rest of the host is in place; from then on quitting the
    // application calls applicationWillTerminate().
    void applicationDidFinishLaunching(MethodChannelRegistry& channels);
    // Releases every bookmark access still held.
    void applicationWillTerminate();

    SecurityScopedBookmarkHandler& bookmarkHandler() { return *m_bookmarkHandler; }

private:
    std::unique_ptr<SecurityScopedBookmarkHandler> m_bookmarkHandler;
};

}  // namespace tolvane
