#pragma once

// What the active and completed tabs share: the centred view they show when they have nothing to
// list, and the rebuild that runs once on the next event-loop turn however many changes asked.
//
//   layout->addWidget(taskPanelEmptyView(QStringLiteral("task_monitor_no_history"),
//       QStringLiteral("history"), QStringLiteral("task_monitor.no_history")));
//   rebuilds_.schedule();   // from every provider change
//   rebuilds_.runNow();     // the pending rebuild at once (tests)

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

// A large glyph over a title and, when `hintKey` is given, a hint, all centred in the height.
QWidget* taskPanelEmptyView(const QString& key, const QString& glyph, const QString& titleKey,
    const QString& hintKey = {});

class TaskPanelRebuilds {
public:
    // `owner` bounds the life of a scheduled rebuild: none runs after it is gone, and while it is
    // out of sight in a shown window the rebuild waits until it is shown.
    TaskPanelRebuilds(QWidget* owner, std::function<void()> rebuild);

    void schedule();
    void runNow();

private:
    QWidget* owner_;
    std::function<void()> rebuild_;
    bool pending_ = false;
};

} // namespace tolvane
