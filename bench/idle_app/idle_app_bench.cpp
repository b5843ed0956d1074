// The processor time the real app takes at rest, signed in to the fake node agent's demo account:
// on home, on the AI workspace after an answer (the composer's caret blinking), on the AI
// workspace while a run waits for the user's approval (which it may do for hours), with the
// notifications dialog open, and on home again once every sidebar page has been visited. Each
// state is left alone for a settle span and then measured over a span, as utime + stime from
// /proc/self/stat over the wall time: the share of one core. Nothing on screen moves but a caret,
// the status bar's ticker and what a state shows.
//
// Reference, in the same run: a plain window of the same process showing one turning spinner
// (CircularProgress' own drawing, redone by hand here as App exports no class), the cost of one
// thing that moves.
//
// Usage (bench/idle_app/run sets up the display and the fake node agent):
//   idle_app_bench [settle seconds] [measured seconds]

#include "bench/app_driver/app_driver.h"
#include "bench/app_driver/app_process.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTextEdit>
#include <QVariantAnimation>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int settleSeconds = 10;
int measuredSeconds = 10;

// utime + stime of this process in seconds, from /proc/self/stat.
double processSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(sysconf(_SC_CLK_TCK));
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

double idleShare()
{
    bench::runFor(settleSeconds * 1000);
    const double before = processSeconds();
    QElapsedTimer wall;
    wall.start();
    bench::runFor(measuredSeconds * 1000);
    return 100 * (processSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

// What the main window itself paints over a span: how often, and the largest area at once. A
// child that moves repaints the window behind it over the child's rect only, unless an effect or
// a wider update drags more of the window in.
class WindowPaints : public QObject {
public:
    explicit WindowPaints(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~WindowPaints() override { window_->removeEventFilter(this); }
    int paints = 0;
    QRect largest;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            if (area.width() * area.height() > largest.width() * largest.height()) {
                largest = area;
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

void report(const char* state, double share)
{
    constexpr int kPaintSpanMs = 3000;
    QWidget* window = bench::mainWindow();
    WindowPaints paints(window);
    bench::runFor(kPaintSpanMs);
    std::printf("%-34s %5.1f %% of a core; the window painted %.1f times a second, at most %dx%d at %d,%d\n",
                state, share, paints.paints * 1000.0 / kPaintSpanMs, paints.largest.width(), paints.largest.height(),
                paints.largest.x(), paints.largest.y());
    std::fflush(stdout);
}

// A turning arc as the app's spinner draws it, 28 across.
class Spinner : public QWidget {
public:
    Spinner()
    {
        setFixedSize(28, 28);
        spin_.setStartValue(0.0);
        spin_.setEndValue(360.0);
        spin_.setDuration(1000);
        spin_.setLoopCount(-1);
        connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        spin_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::blue, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), int(-spin_.currentValue().toDouble() * 16),
                        270 * 16);
    }

private:
    QVariantAnimation spin_;
};

// Sends `question` from the composer as a user would; the composer's field, or null when there is
// none. The callers focus it again once the run got where they wait for: the caret blinks in the
// focused composer, as after a user's send.
QTextEdit* sendFromTheComposer(const QString& question)
{
    auto* field = qobject_cast<QTextEdit*>(bench::shown(QStringLiteral("llm_chat_input")));
    if (field == nullptr) {
        std::fprintf(stderr, "idle_app_bench: no composer\n");
        return nullptr;
    }
    field->setFocus(Qt::MouseFocusReason);
    // Chinese comes through an input method, not key by key (QTest types Latin-1 only).
    field->insertPlainText(question);
    QTest::keyClick(field, Qt::Key_Return);
    return field;
}

bool askAndWaitForTheAnswer()
{
    QWidget* row = bench::sidebarRow(QStringLiteral("llm"));
    if (row == nullptr) {
        std::fprintf(stderr, "idle_app_bench: no AI workspace row\n");
        return false;
    }
    bench::click(row);
    bench::settle(500, 8000);
    bench::closeDialogs();
    QTextEdit* field = sendFromTheComposer(QStringLiteral("你好，介绍一下你自己"));
    if (field == nullptr) {
        return false;
    }
    // The answer streams for a couple of seconds; the stop button stands while it does.
    bench::waitUntil([] { return bench::shown(QStringLiteral("steer-and-stop")) != nullptr; }, 10000);
    const bool answered =
        bench::waitUntil([] { return bench::shown(QStringLiteral("steer-and-stop")) == nullptr; }, 30000);
    if (!answered) {
        std::fprintf(stderr, "idle_app_bench: the answer did not end\n");
    }
    field->setFocus(Qt::MouseFocusReason);
    return answered;
}

// Asks a question whose run stops for an approval (the demo's agent asks for one when the
// question names it) and waits until the answer says it waits.
bool askForAnApprovalAndWait()
{
    QTextEdit* field = sendFromTheComposer(QStringLiteral("整理一份项目周报，需要时请求审批"));
    if (field == nullptr) {
        return false;
    }
    const bool waiting =
        bench::waitUntil([] { return bench::shown(QStringLiteral("message_waiting_status")) != nullptr; }, 30000);
    if (!waiting) {
        std::fprintf(stderr, "idle_app_bench: the run did not come to wait for an approval\n");
    }
    field->setFocus(Qt::MouseFocusReason);
    return waiting;
}

// Stops the waiting run from the composer, as a user leaving it would.
void stopTheRun()
{
    if (QWidget* stop = bench::shown(QStringLiteral("stop"))) {
        bench::click(stop);
        bench::waitUntil([] { return bench::shown(QStringLiteral("steer-and-stop")) == nullptr; }, 30000);
    }
}

int drive()
{
    if (!bench::reachShell() || !bench::signIn()) {
        return 2;
    }
    std::printf("settle %d s, then measured over %d s\n", settleSeconds, measuredSeconds);

    QWidget* spinnerWindow = new QWidget;
    spinnerWindow->resize(200, 200);
    auto* spinner = new Spinner;
    spinner->setParent(spinnerWindow);
    spinner->move(86, 86);
    spinnerWindow->show();
    const double reference = idleShare();
    delete spinnerWindow;
    std::printf("%-34s %5.1f %% of a core\n", "reference: one turning spinner", reference);

    const QList<QWidget*> rows =
        bench::shownOfClass(bench::shown(QStringLiteral("navigation_sidebar")), "tolvane::NavigationSidebarItem");
    if (!rows.isEmpty()) {
        bench::click(rows.first());  // home
    }
    bench::settle();
    report("home, signed in", idleShare());

    if (askAndWaitForTheAnswer()) {
        report("AI workspace after an answer", idleShare());
        if (askForAnApprovalAndWait()) {
            bench::settle();
            report("AI workspace, a run waiting", idleShare());
        }
        stopTheRun();
    }

    if (QWidget* bell = bench::shown(QStringLiteral("top_bar_notifications"))) {
        bench::click(bell);
        bench::settle();
        report("notifications dialog open", idleShare());
        bench::closeDialogs();
    }

    // The window a user has after a while: every page built and kept behind the one in front.
    const QList<QWidget*> visited = bench::visitSidebarPages();
    if (!visited.isEmpty()) {
        bench::click(visited.first());  // home
        bench::settle();
        report("home, every sidebar page visited", idleShare());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        settleSeconds = std::max(1, std::atoi(argv[1]));
    }
    if (argc > 2) {
        measuredSeconds = std::max(1, std::atoi(argv[2]));
    }
    return bench::runAppWith(argc, argv, [] { return drive(); });
}
