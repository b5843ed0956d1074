/*
 * Drives the app's widgets in process: looks up what is visible, sends it synthesised input, then
 * runs a nested event loop until the screen has reacted. Lookups walk QApplication's current
 * top-level widgets on each call and cache nothing. The waits all come down to runFor(), which
 * waitUntil() repeats around a condition and settle() around a count of frames. reachShell(),
 * signIn() and visitSidebarPages() chain these steps. signIn() and the sidebar functions need
 * their widgets on screen already, so the shell has to be up before they are called.
 */
#include "bench/app_driver/app_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

constexpr char kDemoEmail[] = "demo@tolvane.test";
constexpr char kDemoPassword[] = "tolvane-demo";

// Counts the frames a window paints: each starts with an update request to the window.
class FrameWatch : public QObject {
public:
    // The window has to outlive the watch, because the destructor calls into it to remove the
    // filter.
    explicit FrameWatch(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~FrameWatch() override { window_->removeEventFilter(this); }
    int frames = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 0 or 1. Returning false passes the event on, so the window still
        // paints.
        frames += event->type() == QEvent::UpdateRequest;
        return false;
    }

private:
    QWidget* window_;
};

void dumpShown()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        std::fprintf(stderr, "window %s\n", top->metaObject()->className());
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // Lists the names shown() could find: unnamed widgets have no key to look up, and the
            // qt_ prefix marks Qt's own inner parts.
            if (w->isVisible() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
                std::fprintf(stderr, "  %s %s\n", w->metaObject()->className(), qPrintable(w->objectName()));
            }
        }
    }
}

}  // namespace

QWidget* shown(const QString& objectName)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        // findChildren() returns descendants without the window itself, so the window's own name
        // is checked separately.
        if (top->objectName() == objectName) {
            return top;
        }
        // A hidden widget of the same name does not end the search, so a key that is used on both
        // a hidden and a visible page yields the visible one.
        for (QWidget* w : top->findChildren<QWidget*>(objectName)) {
            if (w->isVisible()) {
                return w;
            }
        }
    }
    return nullptr;
}

QList<QWidget*> shownOfClass(QWidget* root, const char* className)
{
    QList<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisible() && w->inherits(className)) {
            found.append(w);
        }
    }
    // findChildren() follows the object tree, which need not match the layout, so the widgets are
    // ordered by their top edge in root's coordinates. Widgets at the same height come in no
    // particular order.
    std::sort(found.begin(), found.end(), [root](QWidget* a, QWidget* b) {
        return a->mapTo(root, QPoint()).y() < b->mapTo(root, QPoint()).y();
    });
    return found;
}

QWidget* mainWindow()
{
    QWidget* best = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The exact window type leaves out dialogs, popups and tool tips. Among the rest the one
        // with the most descendants wins: of two windows with 12 and 340 widgets, the second. On a
        // tie the first one found stays.
        if (top->isVisible() && top->isWindow() && top->windowType() == Qt::Window &&
            (best == nullptr || top->findChildren<QWidget*>().size() > best->findChildren<QWidget*>().size())) {
            best = top;
        }
    }
    return best;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the clock, so one that holds already returns true without
    // running the loop, and it gets a last test after the final wait. The timeout can be overrun
    // by about one 20 ms step.
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs) {
            return false;
        }
        runFor(20);
    }
    return true;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void settle(int quietMs, int timeoutMs)
{
    // Without a main window there are no frames to watch, so the wait is a plain quietMs.
    QWidget* window = mainWindow();
    if (window == nullptr) {
        runFor(quietMs);
        return;
    }
    FrameWatch watch(window);
    QElapsedTimer elapsed, quiet;
    elapsed.start();
    quiet.start();
    int seen = 0;
    // Each new frame restarts the quiet period. With the defaults, a last frame at 250 ms is
    // noticed within about 20 ms, and the wait ends roughly 300 ms after that. A page that keeps
    // animating uses up timeoutMs; the caller is not told which of the two limits ended the wait.
    while (quiet.elapsed() < quietMs && elapsed.elapsed() < timeoutMs) {
        runFor(20);
        if (watch.frames != seen) {
            seen = watch.frames;
            quiet.restart();
        }
    }
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void type(QWidget* field, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    // The field may be the line edit itself or a compound widget around one. If neither gives a
    // line edit, nothing is typed and no error is reported.
    if (edit == nullptr) {
        edit = field->findChild<QLineEdit*>();
    }
    if (edit == nullptr) {
        return;
    }
    edit->setFocus(Qt::OtherFocusReason);
    // Old content is removed first, since the keys would otherwise add to it. The text then
    // arrives key by key, so the field's input handling runs as it does for typing.
    edit->clear();
    QTest::keyClicks(edit, text);
}

void closeDialogs()
{
    // One dialog is rejected per round and the list is built anew, because closing one may delete
    // or open others. The limit of eight rounds ends the loop when a dialog refuses to close or
    // keeps coming back.
    for (int round = 0; round < 8; ++round) {
        QWidget* window = mainWindow();
        if (window == nullptr) {
            return;
        }
        QList<QDialog*> open;
        for (QDialog* dialog : window->findChildren<QDialog*>()) {
            if (dialog->isVisible()) {
                open.append(dialog);
            }
        }
        if (open.isEmpty()) {
            return;
        }
        // Siblings are listed in child order, so the last entry is taken as the topmost dialog.
        open.last()->reject();
        settle(100, 2000);
    }
}

bool reachShell(int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Each turn looks for the shell first, then clicks at most one onward button and starts over,
    // as the click may have changed the page. A disabled button is left alone and looked at again
    // after 100 ms.
    while (elapsed.elapsed() < timeoutMs) {
        if (shown(QStringLiteral("shell_page")) != nullptr) {
            settle();
            return true;
        }
        bool clicked = false;
        for (const char* onward : {"onboarding_next", "onboarding_preparation_done"}) {
            if (QWidget* button = shown(QString::fromLatin1(onward)); button != nullptr && button->isEnabled()) {
                click(button);
                settle(200);
                clicked = true;
                break;
            }
        }
        if (!clicked) {
            runFor(100);
        }
    }
    std::fprintf(stderr, "bench: the shell did not come up\n");
    dumpShown();
    return false;
}

bool signIn()
{
    QWidget* menu = shown(QStringLiteral("user_menu_button"));
    if (menu == nullptr) {
        std::fprintf(stderr, "bench: no user menu\n");
        return false;
    }
    // The click opens the menu, whose sign-in entry is then awaited. An account that is signed in
    // already has no such entry and ends here after 5 seconds.
    click(menu);
    if (!waitUntil([] { return shown(QStringLiteral("user_menu_login")) != nullptr; }, 5000)) {
        std::fprintf(stderr, "bench: the user menu offers no sign-in (signed in already?)\n");
        dumpShown();
        return false;
    }
    click(shown(QStringLiteral("user_menu_login")));
    if (!waitUntil([] { return shown(QStringLiteral("auth_login_submit")) != nullptr; }, 10000)) {
        std::fprintf(stderr, "bench: no sign-in dialog\n");
        dumpShown();
        return false;
    }
    // Lets the dialog finish appearing before keys are sent to its fields.
    settle();
    type(shown(QStringLiteral("auth_login_email")), QString::fromLatin1(kDemoEmail));
    type(shown(QStringLiteral("auth_login_password")), QString::fromLatin1(kDemoPassword));
    // The captcha field is optional and is filled in just when it is on screen.
    if (QWidget* captcha = shown(QStringLiteral("auth_login_captcha_answer"))) {
        type(captcha, QStringLiteral("1234"));
    }
    click(shown(QStringLiteral("auth_login_submit")));
    // Success is read from the submit button's disappearance. A refused sign-in that leaves the
    // dialog open therefore shows up as this timeout.
    if (!waitUntil([] { return shown(QStringLiteral("auth_login_submit")) == nullptr; }, 20000)) {
        std::fprintf(stderr, "bench: the sign-in dialog stayed open\n");
        dumpShown();
        return false;
    }
    settle(500);
    return true;
}

QList<QWidget*> visitSidebarPages()
{
    QWidget* sidebar = shown(QStringLiteral("navigation_sidebar"));
    if (sidebar == nullptr) {
        return {};
    }
    const QList<QWidget*> rows = shownOfClass(sidebar, "tolvane::NavigationSidebarItem");
    for (QWidget* row : rows) {
        click(row);
        // Goes on after 400 ms without a frame, or after 8 seconds on a page that keeps painting.
        settle(400, 8000);
        // Some pages open a dialog of their own on the first visit.
        closeDialogs();
    }
    return rows;
}

QWidget* sidebarRow(const QString& suffix)
{
    QWidget* sidebar = shown(QStringLiteral("navigation_sidebar"));
    if (sidebar == nullptr) {
        return nullptr;
    }
    // The topmost match wins. A short suffix can match more than one row: "chat" fits both
    // "nav_chat" and "nav_group_chat".
    for (QWidget* row : shownOfClass(sidebar, "tolvane::NavigationSidebarItem")) {
        if (row->objectName().endsWith(suffix)) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace bench
