#pragma once

// ShellNavigation over the application's router.

#include "core/router/app_router.h"
#include "features/shell/presentation/models/shell_navigation.h"

#include <functional>

namespace tolvane {

class RouterShellNavigation : public ShellNavigation {
    Q_OBJECT
public:
    // `goBranch` is the navigation shell's branch switch (the router's own when empty).
    RouterShellNavigation(AppRouter& router, std::function<void(int)> goBranch = {},
                          QObject* parent = nullptr);

    QString locationPath() const override;
    int currentBranch() const override;
    void go(const QString& location) override;
    void goBranch(int branch) override;

private:
    AppRouter& router_;
    std::function<void(int)> goBranch_;
};

}  // namespace tolvane
