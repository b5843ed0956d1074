#pragma once

// The screens the routes show, by class name, the shell around the branches and the layers around
// every routed page. Areas register theirs at start-up; a screen nobody registered shows a
// placeholder page that names the route, and without a registered shell a plain one holds the
// branches.
//
//   RoutePages::instance().registerScreen(QStringLiteral("SettingsPage"),
//       [](const RouteMatch& match, AppRouter& router) { return new SettingsPage(router); });
//   RoutePages::instance().setShell([](NavigationShell& shell) { return new ShellPage(shell); });
//   RoutePages::instance().addPageLayer([](QWidget* page) { return new StorageSetupGate(page); });

#include "core/router/navigation_shell.h"
#include "core/router/route_table.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace tolvane {

class AppRouter;

class RoutePages {
public:
    using Builder = std::function<QWidget*(const RouteMatch& match, AppRouter& router)>;

    static RoutePages& instance();

    void registerScreen(const QString& screen, Builder builder);
    void unregisterScreen(const QString& screen);
    // The registered screen, else the placeholder. May throw what the screen's builder throws.
    QWidget* build(const RouteMatch& match, AppRouter& router) const;

    void setShell(ShellBuilder builder) { shell_ = std::move(builder); }
    const ShellBuilder& shell() const { return shell_; }
    // Layers are applied in the order added, the first one innermost.
    void addPageLayer(PageLayer layer) { layers_.append(std::move(layer)); }
    QWidget* wrapPage(QWidget* page) const;

private:
    QHash<QString, Builder> builders_;
    ShellBuilder shell_;
    QList<PageLayer> layers_;
};

}  // namespace tolvane
