/*
 * Builds the whole app window over in-memory services and drives it as a user would. The
 * constructor points a provider container at services the fixture owns, starts the root services
 * and shows the window. The screen walk takes addresses from LocationWalk, presses the widgets
 * tappable() lists by their index, and hands newly met dialogs to its caller. Two event filters on
 * the application answer what a press opens: MenuPicker picks menu entries, CloseWhatOpens shuts
 * menus and modal windows. Both answer through queued calls, so events must be processed before a
 * result is read.
 */
#include "routed_app.h"

#include "setting_controls.h"

#include "wiring/production_overrides.h"

#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/lan_share/data/network_status_grpc_service.h"
#include "features/lan_share/state/lan_share_providers.h"
#include "features/lan_share/state/network_settings_providers.h"
#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/onboarding/state/core_readiness_providers.h"
#include "features/settings/hub/settings_page_services.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/i18n/tr.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/memory_preference_store.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_sources.h"
#include "core/router/route_table.h"
#include "core/startup/root/tolvane_app.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/dialog_keys/dialog_keys.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_settings/memory_user_settings.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace tolvane::test {

namespace {

// The names this app's services hand the pages as data: the English check lets them stand.
const QString kThisDevice = QStringLiteral("书房电脑");
const QString kSignedInUser = QStringLiteral("林一");

// Lets the service fakes below be constructed without a connection: whoever asks this provider
// gets a null channel.
struct NoChannel final : ChannelProvider {
    std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
};

// A LAN channel that is on and has its password, with two peers online: the settings page then
// shows the rows that lead to the LAN console.
class LanOn final : public LanGlobalConfigGrpcService {
public:
    explicit LanOn(const ChannelProvider& channels) : LanGlobalConfigGrpcService(channels)
    {
        config.enabled = true;
        config.hasPassword = true;
        config.peerCount = 2;
        config.displayName = kThisDevice;
    }
    QCoro::Task<LanGlobalConfig> getLANConfig() const override { co_return config; }
    QCoro::Task<LanGlobalConfig> updateLANConfig(LanConfigUpdate update) const override
    {
        // Kept, so that a later getLANConfig answers with the change.
        config = update.appliedTo(config);
        co_return config;
    }
    // The password is dropped and config stays as it is; hasPassword is true from the start.
    QCoro::Task<void> setLANPassword(QString) const override { co_return; }
    // Mutable because updateLANConfig is const in the interface and still has to store its result.
    mutable LanGlobalConfig config;
};

// Answers with a default-constructed status and asks no channel.
class QuietNetwork final : public NetworkStatusGrpcService {
public:
    using NetworkStatusGrpcService::NetworkStatusGrpcService;
    QCoro::Task<NetworkStatusInfo> getStatus() const override { co_return NetworkStatusInfo(); }
};

QCoro::Task<ReadinessSummaryFacts> machine()
{
    // The LL suffix is needed: 24LL << 30 is 25769803776, which does not fit a 32-bit int.
    co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16,
                                    24LL << 30, 120LL << 30, 0, QString()};
}

// The actions finish at once and change nothing, so a walk can press any of the settings page's
// buttons behind them. Switching the background service off is forgotten too: the next question is
// still answered with true.
SettingsPageServices settingsServices()
{
    SettingsPageServices s;
    s.installedVersion = []() -> QCoro::Task<QString> { co_return QStringLiteral("2.3.4"); };
    s.isBackgroundServiceEnabled = []() -> QCoro::Task<bool> { co_return true; };
    s.setBackgroundServiceEnabled = [](bool) -> QCoro::Task<void> { co_return; };
    s.showClientUpdates = [](QWidget*, ProviderContainer&) -> QCoro::Task<void> { co_return; };
    s.showLogin = [](QWidget*, ProviderContainer&) -> QCoro::Task<void> { co_return; };
    s.confirmLogout = [](QWidget*, ProviderContainer&) -> QCoro::Task<void> { co_return; };
    s.refreshAuthorization = [](ProviderContainer&, QObject*) -> QCoro::Task<void> { co_return; };
    return s;
}

}  // namespace

// Members are built in the order declared, and lan and network take a reference to noChannel, so
// it has to stay in front of them. The container's overrides hold plain pointers into this struct,
// which therefore has to outlive the container.
struct RoutedApp::Services {
    NoChannel noChannel;
    LanOn lan{noChannel};
    QuietNetwork network{noChannel};
    MemoryUserSettings settings;
    MemoryPreferenceStore preferences;
    std::shared_ptr<ScriptedAuthService> auth = std::make_shared<ScriptedAuthService>();
    I18nServicePtr table;
};

RoutedApp::RoutedApp(std::vector<Override> extra, Language language) : services_(std::make_unique<Services>())
{
    // The preference store and the translation table are process-wide, not part of the container;
    // the destructor replaces the one and clears the other, so that the next test does not inherit
    // them.
    setAppPreferences(std::make_shared<MemoryPreferenceStore>());
    // Waits until the table is loaded. The same table then goes to the process-wide setter and to
    // bootstrapI18nProvider, so that text read either way comes from one language.
    services_->table = tolvane::testing::waitForTask(I18nService::load(language));
    setEffectiveTranslationTable(services_->table);
    services_->auth->status = AuthStatus{.isLoggedIn = true, .displayName = kSignedInUser};
    // The name, and its first character on the account's avatar.
    allowShownData({kThisDevice, kSignedInUser, kSignedInUser.left(1)});
    // Addresses of its members go into the overrides below; they stay valid because the struct
    // lives on the heap behind services_.
    Services& s = *services_;
    std::vector<Override> overrides{
        routeVisitRecorderProvider.overrideWithValue([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
        bootstrapLanguageProvider.overrideWithValue(language),
        bootstrapI18nProvider.overrideWithValue(s.table),
        authServiceProvider.overrideWithValue(std::shared_ptr<AuthOperations>(s.auth)),
        authStatusProviderOverride(),
        userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&s.settings)),
        themePreferencesProvider.overrideWithValue(static_cast<PreferenceStore*>(&s.preferences)),
        settingsPageServicesProvider.overrideWith([](Ref&) { return settingsServices(); }),
        lanGlobalConfigServiceProvider.overrideWithValue(static_cast<const LanGlobalConfigGrpcService*>(&s.lan)),
        networkStatusServiceProvider.overrideWithValue(static_cast<const NetworkStatusGrpcService*>(&s.network)),
        activeSpaceIdProvider.overrideWithValue(QStringLiteral("personal")),
        readinessSummaryFetchProvider.overrideWithValue(&machine),
        resourceUsageStartProvider.overrideWithValue([](std::function<void(const SystemStatsSample&)> onSample, auto) {
            // One sample is delivered before the start function returns, and the handle is null as
            // nothing keeps running.
            onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
            return std::shared_ptr<void>();
        }),
    };
    // The caller's overrides follow the app's own in the list handed to the container.
    for (Override& one : extra) {
        overrides.push_back(std::move(one));
    }
    scope_ = std::make_unique<ProviderContainer>(std::move(overrides));
    // Set before the root services start and the router is first read, so that both find the
    // storage set up.
    scope_->read(storageSetupReadyProvider).set(true);
    startRootServices(*scope_);
    router_ = scope_->read(appRouterProvider);

    window_ = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The layout gives the app widget to window_ as its parent, so it is deleted with the window.
    column->addWidget(new TolvaneApp(*scope_, [] {}));
    window_->resize(1440, 900);
    window_->show();
    // Qt gives keyboard focus to widgets of the active window, so key presses and focus checks
    // depend on this.
    QApplication::setActiveWindow(window_.get());
    settle();
}

RoutedApp::~RoutedApp()
{
    // The window goes first, as its widgets were built on the container. Settling then carries out
    // deletions still pending while the container and router are alive. The services go last, as a
    // member, after this body has run.
    window_.reset();
    settle();
    router_.reset();
    scope_.reset();
    setEffectiveTranslationTable(nullptr);
    setAppPreferences(std::make_shared<MemoryPreferenceStore>());
}

// Fills the queue with one address for each route of the table; addresses met during the walk are
// added behind them by reached().
LocationWalk::LocationWalk()
{
    for (const RouteDefinition& route : appRoutes()) {
        QStringList segments = route.pattern.split(QLatin1Char('/'));
        for (QString& segment : segments) {
            if (segment.startsWith(QLatin1Char(':'))) {
                segment = QStringLiteral("sample");
            }
        }
        pending_.push_back(segments.join(QLatin1Char('/')));
    }
}

std::optional<QString> LocationWalk::next()
{
    // Bounds the walk where pages keep leading to new addresses. It counts the addresses handed
    // out, not those still queued.
    constexpr int kMostLocations = 150;
    while (!pending_.empty() && opened_.size() < kMostLocations) {
        const QString location = pending_.front();
        pending_.pop_front();
        if (!opened_.contains(location)) {
            opened_.insert(location);
            return location;
        }
    }
    return std::nullopt;
}

void LocationWalk::reached(const QString& location)
{
    // Only opened addresses are checked here, so one may wait in the queue twice; next() drops the
    // second when its turn comes.
    if (!opened_.contains(location)) {
        pending_.push_back(location);
    }
}

// Callers find a widget again by its index in this list, so the order has to stay that of
// findChildren, and a page that has not changed gives the same list again.
QList<QWidget*> tappable(QWidget* page)
{
    QList<QWidget*> found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        // Without a cursor of its own a widget reports its parent's, so WA_SetCursor is tested as
        // well; otherwise each label inside a clickable row would count as a control.
        const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<TappableCard*>(widget) || pointing) {
            found.append(widget);
        }
    }
    return found;
}

CloseWhatOpens::CloseWhatOpens()
{
    qApp->installEventFilter(this);
}

CloseWhatOpens::~CloseWhatOpens()
{
    qApp->removeEventFilter(this);
}

bool CloseWhatOpens::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A non-modal window that is not a menu stays open.
        if (widget->isWindow() && (qobject_cast<QMenu*>(widget) || widget->isModal())) {
            QPointer<QWidget> shown(widget);
            // Queued because the widget is still in the middle of being shown; the call runs from
            // the event loop, including the nested one of a dialog's exec(). The QPointer covers a
            // widget deleted before then.
            QMetaObject::invokeMethod(this, [shown] {
                if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
                    dialog->reject();
                } else if (shown) {
                    shown->close();
                }
            }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

MenuPicker::MenuPicker()
{
    qApp->installEventFilter(this);
}

MenuPicker::~MenuPicker()
{
    qApp->removeEventFilter(this);
}

// Sees a menu as it shows, records what it offers in opened and entries, and queues the answer.
// The caller sets pick and clears opened before the press, and reads both results after it.
bool MenuPicker::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (event->type() != QEvent::Show || !menu) {
        return QObject::eventFilter(watched, event);
    }
    QList<QAction*> choices;
    for (QAction* action : menu->actions()) {
        // Entries leading to a submenu are left out along with separators and disabled ones, so
        // that pick counts just those that Return can trigger.
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->menu()) {
            choices.append(action);
        }
    }
    opened = true;
    entries = int(choices.size());
    QPointer<QMenu> shown(menu);
    // With three entries, picks 0 to 2 choose one; -1 or 3 leaves this null, and the menu is
    // merely closed.
    QPointer<QAction> chosen = pick >= 0 && pick < entries ? choices.at(pick) : nullptr;
    QMetaObject::invokeMethod(this, [shown, chosen] {
        if (!shown) {
            return;
        }
        if (chosen) {
            // Return triggers the active action, so the entry has to be made active first.
            shown->setActiveAction(chosen);
            QTest::keyClick(shown, Qt::Key_Return);
        } else {
            shown->close();
        }
    }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

ResponsiveDialog* shownDialog()
{
    ResponsiveDialog* front = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        // allWidgets lists hidden widgets too, hence the visibility test; the result is null when
        // no dialog is shown.
        if (auto* dialog = qobject_cast<ResponsiveDialog*>(widget); dialog && dialog->isVisible()) {
            front = dialog;
        }
    }
    return front;
}

// The walk's key for a dialog: two with the same description and accessible name count as one
// kind, and the second is closed without a visit.
QString dialogKind(const QWidget* dialog)
{
    return describeWidget(dialog) + QStringLiteral(" \"") + dialog->accessibleName() + QLatin1Char('"');
}

namespace {

// The control a press on `widget` reaches, the one a dialog it opens gives the focus back to: the
// widget or the nearest of its parents the keyboard stops on.
QWidget* controlOf(QWidget* widget)
{
    for (QWidget* up = widget; up != nullptr && !up->isWindow(); up = up->parentWidget()) {
        // Tests the Tab bit alone, so StrongFocus, which contains it, passes, while ClickFocus and
        // NoFocus do not.
        if ((up->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            return up;
        }
    }
    return nullptr;
}

}  // namespace

int RoutedApp::walkScreensAndDialogs(const Visit& screen, const Visit& dialog, int* locations)
{
    // For callers that need just the dialog and where it was met; the opener and the repeatable
    // press are dropped.
    return walkScreensAndDialogs(screen, [&dialog](const MetDialog& met) { dialog(met.shown, met.where); }, locations);
}

int RoutedApp::walkScreensAndDialogs(const Visit& screen, const DialogVisit& dialog, int* locations)
{
    // Windows of their own (a file dialog) close as they show; menus are answered by the picker,
    // whose filter, installed last, sees them first.
    CloseWhatOpens closer;
    // Its queued answer also runs before the closer's, which would otherwise shut the menu before
    // an entry is chosen.
    MenuPicker menus;
    LocationWalk walk;
    QSet<QString> met;
    const auto open = [this](const QString& location) {
        router().go(location);
        settleStep();
    };
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        open(location);
        if (QWidget* page = shownPage()) {
            screen(page, location);
            settleStep();
            // The visit may have led elsewhere; the presses below have to start from this address.
            if (router().location() != location) {
                open(location);
            }
        }
        // The list is made anew for each index, since a press may have rebuilt the page and
        // deleted the widgets seen before. The loop ends once the index passes the present count.
        for (int index = 0;; ++index) {
            QWidget* page = shownPage();
            if (page == nullptr) {
                ADD_FAILURE() << location.toStdString() << " shows no page";
                break;
            }
            const QList<QWidget*> widgets = tappable(page);
            if (index >= widgets.size()) {
                break;
            }
            const QString what = location + QStringLiteral(" › ") + describeWidget(widgets.at(index));
            // The press itself, then each entry of the menu it opens, from the page as it stood.
            for (int entry = -1;; ++entry) {
                // The press as the user makes it, on the page as it stands; the control it
                // reached, which a dialog it opens gives the focus back to.
                const auto press = [this, &menus, index, entry]() -> QPointer<QWidget> {
                    // Looked up afresh so that a visitor can repeat the press after the page has
                    // changed; a null result means that no widget has this index any more.
                    QWidget* now = shownPage();
                    QWidget* widget = now ? tappable(now).value(index) : nullptr;
                    if (!widget) {
                        return nullptr;
                    }
                    menus.pick = entry;
                    menus.opened = false;
                    // Taken before the press, which may delete the widget.
                    const QPointer<QWidget> opener = controlOf(widget);
                    tap(widget);
                    settleStep();
                    return opener;
                };
                QWidget* now = shownPage();
                if (!now || !tappable(now).value(index)) {
                    break;
                }
                const QPointer<QWidget> opener = press();
                // Copied now because the dialog visitor may call press again, which resets opened
                // and can overwrite entries.
                const bool menuOpened = menus.opened;
                const int menuEntries = menus.entries;
                // Reported only where the press opened no dialog and stayed at the address, so the
                // page itself holds the outcome.
                if (shownDialog() == nullptr && router().location() == location) {
                    if (QWidget* pressed = shownPage()) {
                        pressedOn(pressed, entry < 0 ? what : what + QStringLiteral(" › entry %1").arg(entry));
                    }
                }
                if (ResponsiveDialog* front = shownDialog()) {
                    const QString kind = dialogKind(front);
                    // A kind is visited at its first appearance in the whole walk; later presses
                    // that open it just have it closed.
                    if (!met.contains(kind)) {
                        met.insert(kind);
                        dialog(MetDialog{front, (entry < 0 ? what : what + QStringLiteral(" › entry %1").arg(entry)) + QStringLiteral(" › ") + kind,
                                         opener, press});
                    }
                }
                closeOpenDialogs();
                settleStep();
                const QString reached = router().location();
                if (reached != location) {
                    // An address reached by a press joins the queue, and the walk returns to the
                    // present one for the next press.
                    walk.reached(reached);
                    open(location);
                }
                // A menu of two entries takes three presses: -1 to open it, then 0 and 1, where 1
                // + 1 reaches the count. Without a menu the first press is the last.
                if (!menuOpened || entry + 1 >= menuEntries) {
                    break;
                }
            }
        }
    }
    if (locations != nullptr) {
        *locations = walk.opened();
    }
    // The number of different dialog kinds met, not of dialogs opened.
    return int(met.size());
}

RouterView* RoutedApp::view() const
{
    return window_->findChild<RouterView*>();
}

QWidget* RoutedApp::shownPage() const
{
    const AppRouter& routes = *router_;
    // A top-level route takes precedence over the branches; otherwise the page is the last entry
    // of the current branch's stack, or null when that is empty.
    if (routes.topLevel()) {
        return view()->pageOf(routes.topLevel()->id);
    }
    const QList<RouterEntry>& stack = routes.branchStack(routes.currentBranch());
    return stack.isEmpty() ? nullptr : view()->pageOf(stack.last().id);
}

void RoutedApp::settle()
{
    // Several rounds, as handling one event may post others.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        // processEvents leaves deleteLater() deletions waiting here, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (window_) {
        for (auto* fade : window_->findChildren<QPropertyAnimation*>()) {
            // Jumps animations to their end instead of waiting for them; the last processEvents
            // delivers what this posts.
            fade->setCurrentTime(fade->duration());
        }
    }
    QCoreApplication::processEvents();
}

void RoutedApp::resizeWindow(const QSize& size)
{
    window_->resize(size);
    settle();
}

void RoutedApp::tap(QWidget* widget)
{
    pressLikeAUser(widget);
}

void RoutedApp::closeOpenDialogs()
{
    rejectOpenDialogs();
}

void RoutedApp::clickSidebar(const char* route)
{
    auto* shell = window_->findChild<ShellPage*>();
    // A failed assertion leaves just this method; the calling test runs on unless it checks for
    // the failure.
    ASSERT_NE(shell, nullptr);
    for (NavigationSidebarItem* item : shell->sidebar()->items()) {
        if (item->item().route == QLatin1String(route)) {
            tap(item);
            return;
        }
    }
    FAIL() << "no sidebar row leads to " << route;
}

}  // namespace tolvane::test
