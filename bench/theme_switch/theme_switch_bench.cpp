// Switches the shell between the light and the dark theme, with the settings page in front and the
// pages of the other sidebar rows built behind it (a user who has looked around), and prints for
// each direction the median time until the first frame in the new theme is painted, and how many
// frames before it showed a theme part-way between the two.
//
// Usage: QT_QPA_PLATFORM=offscreen theme_switch_bench [rounds]

#include "core/persistence/memory_preference_store.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/route_sources.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_mode_notifier.h"
#include "features/environment/environment_page/environment_screen_registration.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/onboarding/presentation/providers/core_readiness_providers.h"
#include "features/settings/hub/settings_screen_registration.h"
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/shell/presentation/providers/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/convert/presentation/navigation/convert_page.h"
#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/task_monitor/presentation/screens/task_monitor_wiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPropertyAnimation>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tolvane;

namespace {

// Counts the frames the window paints.
class FrameCount : public QObject {
public:
    int frames = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        frames += event->type() == QEvent::UpdateRequest;
        return false;
    }
};

void settle(QWidget* view)
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    for (auto* animation : view->findChildren<QPropertyAnimation*>()) {
        animation->setCurrentTime(animation->duration());
    }
    QCoreApplication::processEvents();
}

QCoro::Task<ReadinessSummaryFacts> machine()
{
    co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16, 32LL << 30,
                                    120LL << 30, 0, QString()};
}

struct Switch {
    double ms;
    int partWay;
};

// One switch: from the choice until the window has painted the new theme. A frame painted
// before the host holds the new theme shows one part-way between the two.
Switch switchTo(ThemeModeNotifier& mode, ThemeMode target, ThemeHost& host, QWidget& window)
{
    const ThemeData wanted = target == ThemeMode::dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                                       : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const auto arrived = [&] { return host.theme().colorScheme.surface == wanted.colorScheme.surface; };
    FrameCount count;
    window.installEventFilter(&count);
    QElapsedTimer elapsed;
    elapsed.start();
    mode.set(target);
    int partWay = 0;
    // A turn that both reaches the theme and paints paints it: the frame comes after the step.
    while (elapsed.elapsed() < 20000) {
        const int before = count.frames;
        QCoreApplication::processEvents();
        if (count.frames != before) {
            if (arrived()) {
                break;
            }
            ++partWay;
        }
    }
    const double ms = elapsed.nsecsElapsed() / 1e6;
    window.removeEventFilter(&count);
    return {ms, partWay};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    ProviderContainer scope{{routeVisitRecorderProvider.overrideWithValue(
                                 [](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
                             readinessSummaryFetchProvider.overrideWithValue(&machine),
                             resourceUsageStartProvider.overrideWithValue(
                                 [](std::function<void(const SystemStatsSample&)> onSample, auto) {
                                     onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
                                     return std::shared_ptr<void>();
                                 })}};
    registerHomeScreen(scope);
    registerEarnCreditsScreen(scope);
    registerSettingsScreens(scope);
    registerEnvironmentScreens(scope);
    registerTaskMonitorScreen(scope);
    registerImageToolsScreen(scope);
    registerConvertScreen(scope);
    registerDocumentToolsScreen(scope);
    scope.read(storageSetupReadyProvider).set(true);
    auto router = scope.read(appRouterProvider);

    MemoryPreferenceStore store;
    const ThemeStoreSource source = [&store]() -> PreferenceStore& { return store; };
    ThemeModeNotifier mode(source);
    ThemeFamilyNotifier family(source);
    QWidget window;
    window.resize(1440, 900);
    ThemeHost host(&window, &mode, &family);
    mode.set(ThemeMode::light);
    auto* view = new RouterView(*router, {}, [&](NavigationShell& shell) { return buildShellPage(shell, *router, scope); },
                                &window);
    view->resize(window.size());
    window.show();
    settle(view);

    // Every sidebar row once, the settings row last, so the pages behind it are built.
    auto* shell = view->findChild<ShellPage*>(QStringLiteral("shell_page"));
    if (!shell) {
        std::fprintf(stderr, "theme_switch_bench: no shell\n");
        return 1;
    }
    const auto rows = shell->sidebar()->items();
    for (auto* row : rows) {
        row->click();
        settle(view);
    }
    rows.last()->click();
    settle(view);
    std::printf("shell of %d widgets, %d sidebar rows visited, %s in front\n",
                int(window.findChildren<QWidget*>().size()), int(rows.size()), qPrintable(router->location()));

    std::vector<double> darkMs, lightMs;
    int darkFrames = 0, lightFrames = 0;
    for (int round = 0; round < rounds; ++round) {
        const Switch dark = switchTo(mode, ThemeMode::dark, host, window);
        darkMs.push_back(dark.ms);
        darkFrames = std::max(darkFrames, dark.partWay);
        const Switch light = switchTo(mode, ThemeMode::light, host, window);
        lightMs.push_back(light.ms);
        lightFrames = std::max(lightFrames, light.partWay);
    }
    std::printf("light to dark: %.0f ms (median of %d), up to %d frames part-way before it\n", median(darkMs), rounds,
                darkFrames);
    std::printf("dark to light: %.0f ms (median of %d), up to %d frames part-way before it\n", median(lightMs), rounds,
                lightFrames);
    return 0;
}
