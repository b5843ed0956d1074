// A small application for the Linux desktop driver's end-to-end test: a button, a text field,
// a password field and a pad that reports wheel turns and mouse buttons. Every effect is one line on standard
// output, which the test reads.
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int WindowWidth = 400;
constexpr int WindowHeight = 300;

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString withModifiers(const QString& what, Qt::KeyboardModifiers modifiers)
{
    return modifiers & Qt::ShiftModifier ? what + " shift" : what;
}

// Reports the direction of every wheel turn and the presses and releases of the left button.
class WheelPad : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { say(withModifiers("pad:press", event->modifiers())); }
    void mouseReleaseEvent(QMouseEvent* event) override { say(withModifiers("pad:release", event->modifiers())); }

    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint delta = event->angleDelta();
        if (delta.y() != 0)
            say(delta.y() < 0 ? "wheel:down" : "wheel:up");
        if (delta.x() != 0)
            say(delta.x() < 0 ? "wheel:right" : "wheel:left");
        event->accept();
    }
};

// Calls `check` after each exposure and activation of the window it watches, once the event
// has been handled.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(std::function<void()> check) : check_(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose || type == QEvent::FocusIn || type == QEvent::WindowActivate)
            QMetaObject::invokeMethod(this, check_, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> check_;
};

QString geometryLine(const char* what, const QWidget* widget)
{
    const QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("%1:%2,%3,%4,%5").arg(what).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Driver test");
    window.setFixedSize(WindowWidth, WindowHeight);
    window.move(100, 100);

    auto* button = new QPushButton("Press me");
    auto* field = new QLineEdit;
    field->setAccessibleName("Name");
    auto* password = new QLineEdit;
    password->setAccessibleName("Password");
    password->setEchoMode(QLineEdit::Password);
    password->setText("hunter2");
    auto* pad = new WheelPad;
    pad->setAccessibleName("Pad");
    pad->setMinimumHeight(80);

    auto* layout = new QVBoxLayout(&window);
    for (QWidget* widget : {static_cast<QWidget*>(button), static_cast<QWidget*>(field), static_cast<QWidget*>(password),
             static_cast<QWidget*>(pad)})
        layout->addWidget(widget);

    QObject::connect(button, &QPushButton::clicked, [] { say("clicked"); });
    QObject::connect(field, &QLineEdit::textChanged, [](const QString& text) { say("text:" + text); });

    // Ready once the window is on screen with the input focus: the driver aims only at a mapped,
    // focused window, and the geometry is final by then.
    bool announced = false;
    WindowWatch watch([&] {
        if (announced || !window.isActiveWindow() || !window.windowHandle()->isExposed())
            return;
        announced = true;
        say(geometryLine("button", button));
        say(geometryLine("password", password));
        say(geometryLine("pad", pad));
        say("ready");
    });
    window.winId();
    window.installEventFilter(&watch);
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    window.activateWindow();
    return app.exec();
}
