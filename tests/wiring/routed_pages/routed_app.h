#pragma once

// The application's root view as the app builds it — every screen and the shell registered by the
// production start, the real router and its view — over services answered in the process: a
// signed-in account, the user settings and preferences in memory, a LAN channel that is on, and
// the node agent's other facades without a connection. The window is 1440 × 900 and Chinese
// unless the fixture asks for another language.
//
//   RoutedApp app;                       // a fixture base: the home page in front
//   app.clickSidebar("/settings");       // a real press and release on the row
//   QWidget* page = app.shownPage();     // the routed page in front
//   app.settle();                        // queued work and deferred deletions, the fades ended

#include "core/i18n/app_language.h"
#include "core/router/app_router.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {
class ResponsiveDialog;
}

namespace tolvane::test {

// The locations a walk over the app opens, each once: first one for each route the app registers
// (path parameters get a sample value), then each one the walk reached from them, up to a bound
// should one carry a value that changes every time.
//
//   LocationWalk walk;
//   while (const std::optional<QString> location = walk.next()) { ...; walk.reached(router().location()); }
class LocationWalk {
public:
    LocationWalk();
    // The next location not opened yet, counted as opened; none once all were, or 150 were.
    std::optional<QString> next();
    // A location the walk came to, queued unless it was opened already.
    void reached(const QString& location);
    int opened() const { return int(opened_.size()); }

private:
    std::deque<QString> pending_;
    QSet<QString> opened_;
};

// What a user can tap on `page`, top to bottom: buttons and the rows and cards that say so with
// the pointing hand.
QList<QWidget*> tappable(QWidget* page);

// What a tap opens in a window of its own (a dialog, a menu, a file dialog with a loop of its own)
// is closed as soon as it shows, while one of these lives, so a walk over the pages goes on.
class CloseWhatOpens final : public QObject {
public:
    CloseWhatOpens();
    ~CloseWhatOpens() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Picks one entry of each menu that opens, as the user would with the arrow keys and Enter, and
// counts the entries the menu had; with no entry to pick (or past the last), the menu closes.
class MenuPicker final : public QObject {
public:
    MenuPicker();
    ~MenuPicker() override;

    int pick = -1;        // the entry to choose in the next menu, none when below zero
    int entries = 0;      // how many entries the last menu had
    bool opened = false;  // whether a menu opened since `pick` was set

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The layer dialog in front, if one is shown.
ResponsiveDialog* shownDialog();

// A dialog as a walk tells one kind from another: its class, key and spoken name.
QString dialogKind(const QWidget* dialog);

class RoutedApp : public ::testing::Test {
protected:
    // `extra` goes into the scope beside the in-process services (a test's own pickers, say); the
    // app starts in `language` as a user who chose it starts it.
    explicit RoutedApp(std::vector<Override> extra = {}, Language language = Language::LANGUAGE_ZH_CN);
    ~RoutedApp() override;

    AppRouter& router() const { return *router_; }
    RouterView* view() const;
    // The page (as wrapped by the application's layers) of the entry in front, if built.
    QWidget* shownPage() const;
    // Runs what is queued, deferred deletions included, and ends the pages' fades.
    void settle();
    // A real left press and release in the middle of `widget`, scrolled into sight first.
    static void tap(QWidget* widget);
    // Rejects the dialogs a tap opened, the last opened first.
    static void closeOpenDialogs();
    // The window at this size, laid out.
    void resizeWindow(const QSize& size);
    // Takes the window down, shown and with every page it holds, as the app's frame does on quit.
    void quit() { window_.reset(); }
    // The sidebar row leading to `route`, tapped.
    void clickSidebar(const char* route);
    // The widget of this object name on the page in front.
    template <class W = QWidget>
    W* onShownPage(const char* key) const
    {
        QWidget* page = shownPage();
        return page ? page->findChild<W*>(QString::fromLatin1(key)) : nullptr;
    }

    ProviderContainer& scope() { return *scope_; }

    // Every routed screen the app registers and every one its taps lead to, handed to `screen` as
    // it opens; and every dialog a press on one of them opens (the press itself, then each entry
    // of the menu it opens), each kind once, handed to `dialog` while it is in front and closed
    // after. What opens a window of its own (a file dialog) is closed as it shows. Returns the
    // number of dialog kinds met; `locations` gets the number of screens opened.
    using Visit = std::function<void(QWidget* shown, const QString& where)>;
    int walkScreensAndDialogs(const Visit& screen, const Visit& dialog, int* locations = nullptr);
    // A dialog the walk met, in front: how it was reached, the control whose press opened it (the
    // one it gives the focus back to, when that still stands), and the same press made again on
    // the page as it stands now, which gives the control it reached.
    struct MetDialog {
        QWidget* shown = nullptr;
        QString where;
        QPointer<QWidget> opener;
        std::function<QPointer<QWidget>()> openAgain;
    };
    using DialogVisit = std::function<void(const MetDialog& met)>;
    int walkScreensAndDialogs(const Visit& screen, const DialogVisit& dialog, int* locations = nullptr);
    // What the walk does after each of its steps (an opening, a press): settle(), unless the
    // fixture also waits for the work a step started.
    virtual void settleStep() { settle(); }
    // What the walk hands the screen after a press that left it in front with no dialog over it
    // (a tab chosen, a part unfolded, a switch turned): nothing, unless the fixture reads it too.
    virtual void pressedOn(QWidget* /*page*/, const QString& /*what*/) {}

private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<ProviderContainer> scope_;
    std::shared_ptr<AppRouter> router_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace tolvane::test
