/*
 * Replaces the router in shell tests: go and goBranch append to lists and leave path and branch
 * alone, so a recorded request does not move the shell. A test completes the move itself with
 * moveTo.
 */
#pragma once

// A navigation that records what the shell asks of it.

#include "features/shell/presentation/models/shell_navigation.h"

#include <QStringList>

namespace tolvane::testing {

class FakeShellNavigation : public ShellNavigation {
public:
    QString path = QStringLiteral("/");
    int branch = 0;
    QStringList wentTo;
    QList<int> branchesShown;

    QString locationPath() const override { return path; }
    int currentBranch() const override { return branch; }
    void go(const QString& location) override { wentTo.append(location); }
    void goBranch(int index) override { branchesShown.append(index); }

    void moveTo(const QString& newPath, int newBranch)
    {
        // Both values change before the signal, so a slot that reads them on changed sees the new
        // location and never a mix of old and new.
        path = newPath;
        branch = newBranch;
        emit changed();
    }
};

}  // namespace tolvane::testing
