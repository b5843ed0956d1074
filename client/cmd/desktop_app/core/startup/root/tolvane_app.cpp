#include "core/startup/root/tolvane_app.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_listener.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"
#include "core/keyboard/app_shortcut_bindings.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/startup/root/plugin_channel_initializer.h"
#include "core/startup/root/root_content_layer.h"
#include "core/startup/root/router_location_source.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_providers.h"
#include "core/i18n/qt_translations.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/combo_box_accessible.h"
#include "core/widgets/input/push_button_accessible.h"
#include "core/router/opening_control.h"
#include "core/widgets/input/enter_presses_buttons.h"
#include "core/widgets/input/wheel_scrolls_past_values.h"
#include "core/widgets/layout/deferred_widget.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "core/window/window_state_service.h"

#include <QApplication>
#include <QEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The router view and the root layer build their first page while this view is constructed, so
// the scope's translation table must already answer then.
ProviderContainer& withTranslations(ProviderContainer& scope)
{
    setEffectiveTranslationTable(scope.read(effectiveI18nProvider));
    return scope;
}

}  // namespace

TolvaneApp::TolvaneApp(ProviderContainer& scope, Quit quit, QWidget* parent)
    : QWidget(parent), scope_(withTranslations(scope)), quit_(std::move(quit)),
      router_(scope.read(appRouterProvider)),
      themeHost_(new ThemeHost(this, &scope.read(themeModeProvider), &scope.read(themeFamilyProvider),
                               scope.read(themeSeedColorProvider))),
      menuBar_(new QMenuBar(this)),
      // The shell and its first page are built once the root layer shows them: offline, or while
      // storage is set up, they wait behind other pages and may never be shown.
      routed_(new DeferredWidget([router = router_] {
          return new RouterView(
              *router, [](QWidget* page) { return RoutePages::instance().wrapPage(page); },
              RoutePages::instance().shell());
      }))
{
    setObjectName(QStringLiteral("tolvane_app"));
    installComboBoxAccessible();
    installPushButtonAccessible();
    installEnterPressesButtons();
    installWheelScrollsPastValues();
    installOpeningControlWatch();
    // The theme's sheet is set on the parts of the window around the routed pages, so that a
    // switch restyles the pages kept behind the one in front when they are shown; the split is
    // made before anything is built under the window.
    themeHost_->splitSheet();
    ThemeHost::splitSheetAt(routed_);
    if (!quit_) {
        // The Quit item ends the process at once; the exit clean-up is not run.
        quit_ = [] { QCoreApplication::exit(0); };
    }
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->setMenuBar(menuBar_);
    // Outcomes published through the feedback service show as snack bars over the routed content.
    auto* routes = new RouterLocationSource(*router_, this);
    // Everything the router shows waits behind the root layer (the storage set-up gate).
    QWidget* shown = scope_.read(rootContentLayerProvider)(routed_, scope_);
    layout->addWidget(new AppFeedbackListener(shown, routes, scope_));

    AppShortcutBindings::buildActions(this, [router = router_](const QString& location) {
        router->go(location);
    });
    // Closing the window asks the pages holding unsaved work first, as leaving them does.
    WindowStateService::instance().setCloseCheck([router = std::weak_ptr<AppRouter>(router_)]() -> QCoro::Task<bool> {
        const std::shared_ptr<AppRouter> asked = router.lock();
        if (!asked) {
            co_return true;
        }
        QCoro::Task<bool> asking = asked->askEveryPageToLeave();
        co_return co_await std::move(asking);
    });
    new PluginChannelInitializer(scope_, this);
    new KeyboardFocusFrame(this);
    translations_ = scope_.listen(effectiveI18nProvider, this, [this] { applyLanguage(); });
    applyLanguage();
}

TolvaneApp::~TolvaneApp()
{
    WindowStateService::instance().setCloseCheck({});
    // The table belongs to this view's scope; the fallbacks answer once it is gone.
    setEffectiveTranslationTable(nullptr);
}

QString TolvaneApp::title()
{
    return tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane"));
}

void TolvaneApp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    window()->setWindowTitle(title());
}

void TolvaneApp::applyLanguage()
{
    const I18nServicePtr table = scope_.read(effectiveI18nProvider);
    setEffectiveTranslationTable(table);
    QLocale::setDefault(scope_.read(localeProvider));
    applyQtTranslations(scope_.read(localeProvider));
    // Pages, dialogs and menus keep the texts they were built with; a new table sets them again,
    // on every window, shown or waiting in a stack. Views that compose texts themselves, or build
    // a part again from their state, do so on LanguageChange, which comes first and at once: Qt
    // posts it only when its own translations change, and a part built after the texts were set
    // again would show its state's texts in the old language.
    if (languageApplied_ && appliedTable_ != table.get()) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const QList<QPointer<QWidget>> guarded(windows.begin(), windows.end());
        for (const QPointer<QWidget>& window : guarded) {
            if (window) {
                QEvent change(QEvent::LanguageChange);
                QCoreApplication::sendEvent(window, &change);
            }
        }
        QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
        retranslateWidgets(QApplication::allWidgets());
    }
    languageApplied_ = true;
    appliedTable_ = table.get();
    window()->setWindowTitle(title());
    buildMenus();
}

QCoro::Task<void> TolvaneApp::quitOnceLeft(QPointer<TolvaneApp> self)
{
    // The pages holding unsaved work are asked first; one that keeps its work keeps the app.
    const std::shared_ptr<AppRouter> router = self->router_;
    QCoro::Task<bool> asking = router->askEveryPageToLeave();
    const bool mayQuit = co_await std::move(asking);
    if (self && mayQuit) {
        self->quit_();
    }
}

void TolvaneApp::buildMenus()
{
    menuBar_->clear();
    const QString appTitle = title();
    QMenu* menu = menuBar_->addMenu(appTitle);
    menu->setObjectName(QStringLiteral("menu_app"));

    QAction* about = menu->addAction(
        tolvane::tr(QStringLiteral("menu.about"), QStringLiteral("关于 {app}"), {{QStringLiteral("app"), appTitle}}));
    about->setObjectName(QStringLiteral("menu_about"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this,
            [this, appTitle] { AppDialog::openInfo(this, appTitle, appTitle); });

    QAction* preferences = menu->addAction(tolvane::tr(QStringLiteral("menu.preferences"), QStringLiteral("偏好设置…")));
    preferences->setObjectName(QStringLiteral("menu_preferences"));
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, this,
            [router = router_] { router->go(QStringLiteral("/settings")); });

    QAction* quit = menu->addAction(
        tolvane::tr(QStringLiteral("menu.quit"), QStringLiteral("退出 {app}"), {{QStringLiteral("app"), appTitle}}));
    quit->setObjectName(QStringLiteral("menu_quit"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [this] { launchGuarded(quitOnceLeft(this)); });
}

}  // namespace tolvane
