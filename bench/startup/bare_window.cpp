// The reference for the start-up bench: a bare Qt Widgets window of the main window's default
// size, built with the same compiler and flags as the application.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1280, 850);
    window.show();
    return application.exec();
}
