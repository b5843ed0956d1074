#include "app_library.h"

#include "core/platform/method_channel_registry.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace tolvane {

int runApp(QApplication& application, MethodChannelRegistry& channels)
{
    // Start-up hands the channels to the services that call the host; the placeholder window
    // below has none yet.
    Q_UNUSED(channels);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tolvane"));
    window.resize(1280, 850);
    window.setMinimumSize(900, 600);
    auto* placeholder = new QLabel(QStringLiteral("Tolvane"), &window);
    placeholder->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(placeholder);
    window.show();
    return application.exec();
}

}  // namespace tolvane
