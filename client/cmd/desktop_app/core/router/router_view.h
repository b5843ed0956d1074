#pragma once

// Shows what the router says: the shell with one page stack per branch (each branch built on its
// first visit and kept), or a full-window page over it.
//
//   auto* view = new RouterView(router, wrapPage, buildShell);
//
// `wrapPage` puts every routed page into the application-wide layers; `buildShell` makes the
// shell view around the branch stack (a plain placeholder until the shell area provides one).
// A page whose builder throws is replaced by the error view. A page the router drops (its entry
// left every stack) goes out of sight at once and is deleted once the event loop is back: the
// navigation may have come from a click on one of its own widgets, still under way. The router
// asks the pages it would drop through the view, by their leave guards (leave_guard.h).

#include "core/router/app_router.h"
#include "core/router/front_page_stack.h"
#include "core/router/navigation_shell.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace tolvane {

class RouterView : public QWidget {
    Q_OBJECT
public:
    using PageWrapper = PageLayer;

    RouterView(AppRouter& router, PageWrapper wrapPage = {}, ShellBuilder buildShell = {},
               QWidget* parent = nullptr);
    ~RouterView() override;

    // The page widget shown for an entry, if built.
    QWidget* pageOf(quint64 entryId) const { return pages_.value(entryId); }

private:
    void sync();
    void showEntry(const RouterEntry& shown);
    QWidget* buildPage(const RouterEntry& entry);
    FrontPageStack* branchStack(int branch);
    QSet<quint64> liveEntries() const;
    QList<QWidget*> takePagesNotIn(const QSet<quint64>& live);
    void retirePage(QWidget* page);

    AppRouter& router_;
    PageWrapper wrapPage_;
    FrontPageStack* root_;
    QWidget* shell_;
    FrontPageStack* branches_;
    std::array<FrontPageStack*, kShellBranchCount> branchStacks_{};
    NavigationShell navigation_;
    QHash<quint64, QWidget*> pages_;
    quint64 shownEntry_ = 0;
    // For a page left by a control of its own (a row that opened another page), that control:
    // coming back, the focus goes to it again.
    QHash<quint64, QPointer<QWidget>> leftBy_;
};

// The shell used until the shell area provides its own: the branch stack under a thin header.
QWidget* buildPlaceholderShell(NavigationShell& shell);

}  // namespace tolvane
