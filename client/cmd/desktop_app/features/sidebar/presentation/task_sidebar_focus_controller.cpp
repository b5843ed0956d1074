#include "features/sidebar/presentation/task_sidebar_focus_controller.h"

#include <QScrollArea>

#include <algorithm>

namespace tolvane {
namespace {

const char* const kScopeProperty = "tolvaneTaskSidebarFocusController";

void scrollIntoView(QWidget* node)
{
    for (QWidget* up = node->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(node, 0, 0);
            return;
        }
    }
}

} // namespace

TaskSidebarFocusController::TaskSidebarFocusController(QWidget* scope)
    : QObject(scope)
{
    scope->setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

TaskSidebarFocusController* TaskSidebarFocusController::maybeOf(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        const QVariant found = up->property(kScopeProperty);
        if (found.isValid()) {
            return qobject_cast<TaskSidebarFocusController*>(found.value<QObject*>());
        }
    }
    return nullptr;
}

void TaskSidebarFocusController::registerNode(QWidget* node)
{
    if (node && !isRegistered(node)) {
        nodes_.append(node);
    }
}

void TaskSidebarFocusController::unregisterNode(QWidget* node)
{
    nodes_.removeIf([node](const QPointer<QWidget>& held) { return held.isNull() || held == node; });
}

bool TaskSidebarFocusController::isRegistered(const QWidget* node) const
{
    return std::any_of(nodes_.begin(), nodes_.end(), [node](const QPointer<QWidget>& held) { return held == node; });
}

std::optional<QPoint> TaskSidebarFocusController::positionOf(const QWidget* node)
{
    if (!node || !node->isVisible() || node->focusPolicy() == Qt::NoFocus || !node->isEnabled()) {
        return std::nullopt;
    }
    return node->mapToGlobal(QPoint(0, 0));
}

void TaskSidebarFocusController::focusBoundary(bool first)
{
    QList<QPair<QPoint, QWidget*>> placed;
    for (const QPointer<QWidget>& node : nodes_) {
        if (const std::optional<QPoint> at = positionOf(node)) {
            placed.append({*at, node.data()});
        }
    }
    if (placed.isEmpty()) {
        return;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QWidget* target = first ? placed.first().second : placed.last().second;
    target->setFocus(Qt::OtherFocusReason);
    scrollIntoView(target);
}

void TaskSidebarFocusController::focusVertical(QWidget* from, bool down)
{
    const std::optional<QPoint> origin = from ? std::optional<QPoint>(from->mapToGlobal(QPoint(0, 0))) : std::nullopt;
    if (!origin) {
        return;
    }
    QWidget* best = nullptr;
    int bestDistance = 0;
    for (const QPointer<QWidget>& node : nodes_) {
        if (node == from) {
            continue;
        }
        const std::optional<QPoint> at = positionOf(node);
        if (!at) {
            continue;
        }
        const int distance = down ? at->y() - origin->y() : origin->y() - at->y();
        if (distance > 0 && (!best || distance < bestDistance)) {
            best = node;
            bestDistance = distance;
        }
    }
    if (best) {
        best->setFocus(Qt::OtherFocusReason);
        scrollIntoView(best);
    }
}

} // namespace tolvane
