#include "app_library.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace tolvane {

int runApp(QApplication& application)
{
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
