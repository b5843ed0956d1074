#pragma once

// The root view once start-up succeeded: themes, translations and locale in force, the menus, the
// keyboard shortcuts and the router's view (the shell with its branches), which is built the first
// time the root layer shows it. Closing the window and the Quit item ask the pages that hold
// their leave first (core/router/leave_guard.h).
//
//   auto* root = new TolvaneApp(scope);      // scope: the gate's scope with the start-up results

#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMenuBar;

namespace tolvane {

class DeferredWidget;
class ThemeHost;

class TolvaneApp : public QWidget {
    Q_OBJECT
public:
    // Ends the process for the Quit menu item once the pages let go; tests replace it.
    using Quit = std::function<void()>;

    explicit TolvaneApp(ProviderContainer& scope, Quit quit = {}, QWidget* parent = nullptr);
    ~TolvaneApp() override;

    AppRouter& router() const { return *router_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // The translated application title ("app.title", else "Tolvane").
    static QString title();

protected:
    // The window the view ends up in takes its title.
    void showEvent(QShowEvent* event) override;

private:
    void applyLanguage();
    void buildMenus();
    static QCoro::Task<void> quitOnceLeft(QPointer<TolvaneApp> self);

    ProviderContainer& scope_;
    Quit quit_;
    std::shared_ptr<AppRouter> router_;
    ThemeHost* themeHost_;
    QMenuBar* menuBar_;
    DeferredWidget* routed_;  // the router's view, built when first shown
    Subscription translations_;
    bool languageApplied_ = false;
    const void* appliedTable_ = nullptr;  // the table the shown texts were made with
};

}  // namespace tolvane
