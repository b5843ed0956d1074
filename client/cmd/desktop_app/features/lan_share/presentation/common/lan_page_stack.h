#pragma once

// The LAN console's own page stack: the peers page at the bottom and the pages it pushes (remote
// browser, local shares, access rules) on top, each leaving by its back button or by Escape.
//
//   LanPageStack::of(this)->push(new RemoteBrowserPage(scope, peerId, title));
//   LanPageStack::of(this)->pop(this);

#include <QStackedWidget>

#include <functional>

namespace tolvane {

class LanPageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit LanPageStack(QWidget* root, QWidget* parent = nullptr);

    // The stack a widget is shown in, or none.
    static LanPageStack* of(const QWidget* widget);

    void push(QWidget* page);
    // Removes `page` and everything above it; the root stays (and `leave` runs, when set).
    void pop(QWidget* page);
    QWidget* top() const { return currentWidget(); }

    // Goes to an app route (the task monitor from a download message); set by the screen.
    std::function<void(const QString&)> navigate;
    // Back on the bottom page of a stack opened over another page (the settings rows open the
    // console so): leaves the stack for that page. The console's own route leaves it unset.
    std::function<void()> leave;
};

} // namespace tolvane
