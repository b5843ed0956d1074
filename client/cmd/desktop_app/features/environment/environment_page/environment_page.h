#pragma once

// The environment screen ("/environment"): a bar of six tabs (系统, CPU, 内存, 磁盘, GPU, 软件)
// over the selected page, the operating system first. A page is made when its tab is first
// chosen; its holder keeps what it fetched, so switching back shows it without a new call.

#include <QWidget>

#include <array>

class QButtonGroup;
class QStackedWidget;

namespace tolvane {

class ProviderContainer;

class EnvironmentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 6;

    explicit EnvironmentPage(ProviderContainer& scope, QWidget* parent = nullptr);

    int currentTab() const;
    void selectTab(int index);

private:
    QWidget* makePage(int index);

    ProviderContainer& scope_;
    QButtonGroup* tabs_;
    QStackedWidget* stack_;
    std::array<QWidget*, kTabCount> pages_{};
};

} // namespace tolvane
