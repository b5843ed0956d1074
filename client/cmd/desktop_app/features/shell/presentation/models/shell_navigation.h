#pragma once

// What the shell and its pages need of the router: the current location, the branch shown, and
// the two ways to move. The router adapter implements it over AppRouter; tests use their own.
//
//   connect(&navigation, &ShellNavigation::changed, view, [view] { view->sync(); });
//   navigation.go(QStringLiteral("/settings/credits"));

#include <QObject>
#include <QString>

namespace tolvane {

class ShellNavigation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The current location's path, without its query.
    virtual QString locationPath() const = 0;
    virtual int currentBranch() const = 0;
    // Replaces the current location (a path with an optional query).
    virtual void go(const QString& location) = 0;
    // Shows a branch where the user left it.
    virtual void goBranch(int branch) = 0;

signals:
    void changed();
};

}  // namespace tolvane
