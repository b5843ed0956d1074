#include "runner/app_delegate.h"

#include "runner/channels/clipboard_image_channel.h"
#include "runner/channels/platform_paths_channel.h"
#include "runner/channels/security_scoped_bookmark_handler.h"
#include "runner/channels/system_tts_channel.h"

#include <QDir>
#include <QGuiApplication>

#include <csignal>

namespace tolvane {

AppDelegate::AppDelegate()
    : m_bookmarkHandler(std::make_unique<SecurityScopedBookmarkHandler>())
{
    // A closed pipe to a child process or peer must surface as a write error in App, not end
    // the application.
    std::signal(SIGPIPE, SIG_IGN);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::setUpMainWindow(MethodChannelRegistry& channels)
{
    PlatformPathsChannel::registerWith(channels);
    ClipboardImageChannel::registerWith(channels, *QGuiApplication::clipboard(), QDir::tempPath());
    SystemTtsChannel::registerWith(channels);
}

void AppDelegate::applicationDidFinishLaunching(MethodChannelRegistry& channels)
{
    m_bookmarkHandler->registerWith(channels);
    // The handler is the context: the connection ends with the delegate.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_bookmarkHandler.get(),
                     [this] { applicationWillTerminate(); });
}

void AppDelegate::applicationWillTerminate()
{
    m_bookmarkHandler->stopAccessAll();
}

}  // namespace tolvane
