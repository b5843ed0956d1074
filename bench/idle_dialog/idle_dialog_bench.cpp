// Opens a themed window at 1280×850, leaves it idle for a while with nothing open, then with each
// kind of dialog open over it, and prints the share of one core the process used in each span
// (user and system time over wall time). An idle window should use next to nothing either way.
//
// Usage: QT_QPA_PLATFORM=offscreen idle_dialog_bench [seconds per span]

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace tolvane;

namespace {

// RUSAGE_SELF sums the CPU time of all threads in the process, so work done off the GUI thread
// counts too. The total runs from process start, so only the difference between two calls says
// anything about a span.
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of a core used while the event loop runs idle for the span.
double idleShare(int seconds)
{
    // One loop serves both waits: each timer fires once, so the quit that ends the settling can't
    // cut the measured span short.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);  // let the opening settle first
    loop.exec();
    // Read only after the settling wait, so the cost of building and first painting a dialog stays
    // out of the share.
    const double before = processSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // Divides by the measured wall time, as the timer may fire late. 0.06 s of CPU over 3 s gives
    // 0.02, which main prints as 2.0 %.
    return (processSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

QWidget* wrappedLines(int count)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    for (int i = 0; i < count; ++i) {
        // The number goes in before the doubling, so both halves of a label carry the same one.
        auto* line = new QLabel(QStringLiteral("一行会在对话框宽度内换行的说明文字，第 %1 行").arg(i).repeated(2));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return body;
}

// Returns at once, since show() doesn't block; idleShare then runs the event loop with the dialog
// up. The dialog deletes itself on close, so the returned pointer must not be used after that.
ResponsiveDialog* layer(QWidget* over, ResponsiveDialogSettings settings)
{
    auto* dialog = new ResponsiveDialog(over, std::move(settings));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Text that isn't a number reads as 0 and is raised to 1, as is a negative value; without an
    // argument the span is 3 s.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QWidget window;
    auto* root = new QWidget(&window);
    new ThemeHost(root, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    window.resize(1280, 850);
    // No layout manages root, so it is sized by hand, after the resize that gives rect() its
    // 1280×850.
    root->setGeometry(window.rect());
    window.show();

    struct Case {
        const char* name;
        std::function<void(QWidget*)> open;
    };
    // The empty case runs first, as a baseline taken before any dialog has existed.
    const Case cases[] = {
        {"nothing open", [](QWidget*) {}},
        {"confirm", [](QWidget* w) {
             AppDialog::openConfirm(w, QStringLiteral("确认"), QStringLiteral("说明").repeated(80), QStringLiteral("确定"));
         }},
        {"scrollable form", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = wrappedLines(30);
             settings.actions = {new QPushButton(QStringLiteral("保存"))};
             settings.scrollable = true;
             layer(w, settings);
         }},
        {"fitting scroll area", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = new FittingScrollArea(wrappedLines(30));
             settings.actions = {new QPushButton(QStringLiteral("拒绝")), new QPushButton(QStringLiteral("批准"))};
             layer(w, settings);
         }},
        {"bottom sheet", [](QWidget* w) {
             ResponsiveDialogSettings settings;
             settings.content = wrappedLines(8);
             settings.bottomSheet = true;
             settings.barrierDismissible = true;
             layer(w, settings);
         }},
        {"three stacked", [](QWidget* w) {
             auto* first = AppDialog::openConfirm(w, QStringLiteral("一"), QStringLiteral("说明"), QStringLiteral("确定"));
             // Opened over the content of the dialog before it, so the three nest instead of
             // sitting side by side on the window.
             auto* second = AppDialog::openConfirm(first->contentBox(), QStringLiteral("二"), QStringLiteral("说明"),
                                                   QStringLiteral("确定"));
             AppDialog::openInfo(second->contentBox(), QStringLiteral("三"), QStringLiteral("说明"));
         }},
    };
    for (const Case& c : cases) {
        c.open(root);
        std::printf("%-20s %5.1f %% of a core\n", c.name, 100 * idleShare(seconds));
        std::fflush(stdout);
        // The search is recursive, so it reaches nested dialogs too. It yields a list of plain
        // pointers, so no dialog in it may be destroyed before the loop ends.
        for (auto* open : window.findChildren<ResponsiveDialog*>()) {
            open->finishWith(std::nullopt);
        }
        // No event loop runs between cases, so pending deletions are delivered here; otherwise
        // closed dialogs would still exist when the next case opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
