#pragma once

// The rows of one sidebar, so that Home and End can jump to the top-most and bottom-most row and
// the arrows can move to the nearest row above or below. Rows register themselves while they
// live below the scope (`TaskSidebarFocusController::maybeOf`); the controller owns none of them.
//
//   if (auto* focus = TaskSidebarFocusController::maybeOf(row)) focus->registerNode(row);
//   focus->focusBoundary(true);                       // Home

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

class TaskSidebarFocusController : public QObject {
    Q_OBJECT
public:
    // Publishes itself to the rows below `scope`.
    explicit TaskSidebarFocusController(QWidget* scope);

    // The controller of the nearest scope above `widget`, or null.
    static TaskSidebarFocusController* maybeOf(const QWidget* widget);

    void registerNode(QWidget* node);
    void unregisterNode(QWidget* node);
    bool isRegistered(const QWidget* node) const;
    int size() const { return nodes_.size(); }

    void focusBoundary(bool first);
    // The nearest shown row strictly below (or above) `from`; focus stays when there is none.
    void focusVertical(QWidget* from, bool down);

private:
    static std::optional<QPoint> positionOf(const QWidget* node);
    QList<QPointer<QWidget>> nodes_;
};

} // namespace tolvane
