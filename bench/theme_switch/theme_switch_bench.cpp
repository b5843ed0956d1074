// The theme switch as the user pays for it: the real app started as its host starts it, signed in
// to the fake node agent's demo account, every sidebar page visited so that its widgets exist,
// settings in front; the theme mode is then chosen in the settings combo's popup, light to dark
// and back (the item under the pointer taken with Return). For each direction it prints the
// median time from the choice until the popup is hidden (the event loop free again to take it
// off the screen), until the first frame, and until the window has painted its last frame in the
// new theme (quiet for 150 ms after it), and the frames painted on the way. Frames that paint only
// the status bar's transfer ticker, sliding on its own, are left out of the times.
//
// Then each sidebar page is opened once after a switch and once more, and the median time from the
// click to the window's first frame is printed for both.
//
// Reference, measured in the same run: a plain window of as many widgets (seventeen stacked pages
// of labels and buttons, one in front) given the other palette, until it has painted. The ratio
// says how far the app's switch is from restyling that many widgets at all.
//
// Usage (bench/theme_switch/run sets up the display and the fake node agent):
//   theme_switch_bench [rounds]

#include "bench/app_driver/app_driver.h"
#include "bench/app_driver/app_process.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kQuietMs = 150;
constexpr int kTimeoutMs = 20000;
// The theme mode combo's items: system, light, dark.
constexpr int kLightItem = 1;
constexpr int kDarkItem = 2;

// Counts the frames a window paints (each starts with an update request to the window) and the
// paints in them that reach beyond the status bar's transfer ticker: the ticker slides to its next
// line every few seconds on its own, and a frame of that slide falling inside the measured span is
// not the switch's.
class FrameCount : public QObject {
public:
    explicit FrameCount(QWidget* window) : window_(window)
    {
        ticker_ = window->findChild<QWidget*>(QStringLiteral("status_bar_transfer_ticker"));
        qApp->installEventFilter(this);
    }
    ~FrameCount() override { qApp->removeEventFilter(this); }
    int frames = 0;
    int switchPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == window_) {
            ++frames;
        } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == window_ && !withinTicker(widget, static_cast<QPaintEvent*>(event)->rect())) {
                ++switchPaints;
            }
        }
        return false;
    }

private:
    bool withinTicker(QWidget* widget, const QRect& rect) const
    {
        if (ticker_ == nullptr || !ticker_->isVisible()) {
            return false;
        }
        const QRect box(ticker_->mapTo(window_, QPoint(0, 0)), ticker_->size());
        return box.contains(rect.translated(widget->mapTo(window_, QPoint(0, 0))));
    }

    QWidget* window_;
    QPointer<QWidget> ticker_;
};

struct Switch {
    double popupGoneMs = -1;
    // The first frame: the window painting where the popup was, or the new theme.
    double firstFrameMs = -1;
    double paintedMs = -1;
    int frames = 0;
};

// Runs the loop until the application palette's window colour is no longer `before` and the
// window has painted nothing more for the quiet span; the time is the end of the last frame.
Switch waitForRepaint(QWidget* window, QPointer<QWidget> popup, QRgb before, const QElapsedTimer& elapsed)
{
    Switch result;
    FrameCount clock(window);
    qint64 lastFrameEnd = -1;
    qint64 arrived = -1;
    int seen = 0;
    const auto popupGone = [&] {
        if (result.popupGoneMs < 0 && (popup.isNull() || !popup->isVisible())) {
            result.popupGoneMs = elapsed.nsecsElapsed() / 1e6;
        }
    };
    popupGone();
    while (elapsed.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        popupGone();
        const qint64 now = elapsed.nsecsElapsed();
        if (arrived < 0 && QApplication::palette().color(QPalette::Window).rgb() != before) {
            arrived = now;
        }
        if (clock.switchPaints != seen) {
            seen = clock.switchPaints;
            lastFrameEnd = now;
            if (result.firstFrameMs < 0) {
                result.firstFrameMs = now / 1e6;
            }
        }
        if (arrived >= 0 && lastFrameEnd >= arrived && now - lastFrameEnd > qint64(kQuietMs) * 1000000) {
            break;
        }
    }
    result.paintedMs = lastFrameEnd / 1e6;
    result.frames = clock.frames;
    return result;
}

QComboBox* themeCombo()
{
    auto* combo = qobject_cast<QComboBox*>(bench::shown(QStringLiteral("settings_theme_mode_dropdown")));
    if (combo == nullptr) {
        return nullptr;
    }
    for (QWidget* w = combo->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(combo);
            break;
        }
    }
    bench::settle();
    return combo;
}

// The combo is looked up by its key and brought into sight before each choice, as a user scrolls
// to it; the settings page keeps the same combo through every switch.
Switch chooseItem(int item)
{
    QComboBox* combo = themeCombo();
    if (combo == nullptr) {
        std::printf("theme_switch_bench: the theme combo is gone\n");
        return {};
    }
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    bench::waitUntil([view] { return view->isVisible(); }, 5000);
    // The popup takes no release within a double-click span of opening, as for a user.
    bench::settle(200, 3000);
    bench::runFor(QApplication::doubleClickInterval());
    // The pointer rests on the item (the list follows it), then the choice is taken, as a
    // synthesised click on a popup's list is not (its release is taken for the opening click's).
    view->setCurrentIndex(view->model()->index(item, 0));
    const QPointer<QWidget> popup = view->window();
    const QRgb before = QApplication::palette().color(QPalette::Window).rgb();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::keyClick(view, Qt::Key_Return);
    const Switch result = waitForRepaint(bench::mainWindow(), popup, before, elapsed);
    if (result.paintedMs < 0 || QApplication::palette().color(QPalette::Window).rgb() == before) {
        std::printf("theme_switch_bench: the choice of item %d changed nothing\n", item);
    }
    return result;
}

// A plain window of `widgets` widgets in seventeen stacked pages, at the main window's size.
QWidget* plainWindow(int widgets, QSize size)
{
    auto* window = new QWidget;
    auto* column = new QVBoxLayout(window);
    auto* pages = new QStackedWidget;
    column->addWidget(pages);
    constexpr int kPages = 17;
    for (int p = 0; p < kPages; ++p) {
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        for (int i = 0; i < widgets / kPages / 2; ++i) {
            rows->addWidget(new QLabel(QStringLiteral("一行说明文字 %1").arg(i)));
            rows->addWidget(new QPushButton(QStringLiteral("按钮 %1").arg(i)));
        }
        pages->addWidget(page);
    }
    window->resize(size);
    return window;
}

double plainSwitchMs(QWidget* window, const QPalette& palette)
{
    QElapsedTimer elapsed;
    elapsed.start();
    FrameCount clock(window);
    window->setPalette(palette);
    qint64 lastFrameEnd = -1;
    int seen = 0;
    while (elapsed.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 now = elapsed.nsecsElapsed();
        if (clock.frames != seen) {
            seen = clock.frames;
            lastFrameEnd = now;
        }
        if (lastFrameEnd >= 0 && now - lastFrameEnd > qint64(kQuietMs) * 1000000) {
            break;
        }
    }
    return lastFrameEnd / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// From a click on a sidebar row until the window's first frame after it: the page in front by then.
double openFirstFrameMs(QWidget* row)
{
    QWidget* window = bench::mainWindow();
    FrameCount clock(window);
    QElapsedTimer elapsed;
    elapsed.start();
    bench::click(row);
    while (clock.switchPaints == 0 && elapsed.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    const double ms = elapsed.nsecsElapsed() / 1e6;
    bench::settle(300, 3000);
    bench::closeDialogs();
    return ms;
}

// What a switch leaves for later: a page kept behind the one in front may take the new theme as
// it is next shown. Each sidebar page is opened once after a switch and once again after that.
void reportPagesOpenedAfterASwitch(const QList<QWidget*>& rows, QWidget* settings)
{
    chooseItem(kDarkItem);
    std::vector<double> afterSwitch, again;
    for (QWidget* row : rows) {
        if (row != settings) {
            afterSwitch.push_back(openFirstFrameMs(row));
        }
    }
    for (QWidget* row : rows) {
        if (row != settings) {
            again.push_back(openFirstFrameMs(row));
        }
    }
    bench::click(settings);
    bench::settle(500);
    chooseItem(kLightItem);
    if (afterSwitch.empty()) {
        return;
    }
    std::printf("a sidebar page opened: first frame after %.0f ms (median of %d, the longest %.0f ms) the first time "
                "after a switch, %.0f ms (the longest %.0f ms) the next time\n",
                median(afterSwitch), int(afterSwitch.size()), *std::max_element(afterSwitch.begin(), afterSwitch.end()),
                median(again), *std::max_element(again.begin(), again.end()));
    std::fflush(stdout);
}

int drive(int rounds)
{
    if (!bench::reachShell() || !bench::signIn()) {
        return 2;
    }
    const QList<QWidget*> rows = bench::visitSidebarPages();
    QWidget* settings = bench::sidebarRow(QStringLiteral("settings"));
    if (settings == nullptr) {
        std::fprintf(stderr, "theme_switch_bench: no settings row\n");
        return 2;
    }
    bench::click(settings);
    bench::settle(500);
    if (themeCombo() == nullptr) {
        std::fprintf(stderr, "theme_switch_bench: no theme combo on the settings page\n");
        return 2;
    }
    QWidget* window = bench::mainWindow();
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    const int widgetCount = int(widgets.size());
    const auto shownCount = std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); });
    std::printf("signed-in window of %d widgets (%d of them shown), %d sidebar pages visited, settings in front, "
                "%dx%d\n",
                widgetCount, int(shownCount), int(rows.size()), window->width(), window->height());
    std::fflush(stdout);

    // The first choice of each direction builds what a switch builds once (the other theme's
    // data, glyphs in its colours): a user pays it once, the rounds after it every time.
    std::vector<Switch> dark, light;
    for (int round = 0; round <= rounds; ++round) {
        const Switch toDark = chooseItem(kDarkItem);
        const Switch toLight = chooseItem(kLightItem);
        if (round == 0) {
            std::printf("first switch: to dark %.0f ms, to light %.0f ms\n", toDark.paintedMs, toLight.paintedMs);
            continue;
        }
        dark.push_back(toDark);
        light.push_back(toLight);
    }
    reportPagesOpenedAfterASwitch(rows, settings);
    const auto report = [rounds](const char* name, const std::vector<Switch>& switches, double reference) {
        std::vector<double> painted, gone, first;
        int frames = 0;
        for (const Switch& s : switches) {
            painted.push_back(s.paintedMs);
            gone.push_back(s.popupGoneMs);
            first.push_back(s.firstFrameMs);
            frames = std::max(frames, s.frames);
        }
        std::printf("%s: repainted in %.0f ms (%.1f x the plain window); popup hidden after %.0f ms, first "
                    "frame after %.0f ms; up to %d frames (medians of %d)\n",
                    name, median(painted), median(painted) / reference, median(gone), median(first), frames, rounds);
    };

    // The reference: a plain window of as many widgets, in the same process, after the app's
    // rounds, the app's window left as it is.
    QWidget* plain = plainWindow(widgetCount, window->size());
    plain->show();
    bench::waitUntil([plain] { return plain->isVisible(); }, 5000);
    bench::runFor(300);
    QPalette darkPalette = plain->palette();
    darkPalette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    darkPalette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    darkPalette.setColor(QPalette::Button, QColor(0x30, 0x30, 0x34));
    const QPalette lightPalette = plain->palette();
    std::vector<double> plainMs;
    for (int round = 0; round < rounds; ++round) {
        plainMs.push_back(plainSwitchMs(plain, darkPalette));
        plainMs.push_back(plainSwitchMs(plain, lightPalette));
    }
    const double reference = std::max(1.0, median(plainMs));
    std::printf("plain window of %d widgets: palette switch repainted in %.1f ms (median of %d)\n",
                int(plain->findChildren<QWidget*>().size()), reference, 2 * rounds);
    report("light to dark", dark, reference);
    report("dark to light", light, reference);
    std::fflush(stdout);
    delete plain;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    return bench::runAppWith(argc, argv, [rounds] { return drive(rounds); });
}
