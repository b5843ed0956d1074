#pragma once

// The resize handle as assistive technologies see it: a slider-like control whose value text is
// the width ("侧边栏宽度 240 像素"), whose hint is the keyboard hint, and whose increase and
// decrease actions change the width by one 8 step. Each action's description is the width it
// leads to (clamped, rounded, a bare number).

#include <QAccessibleWidget>

namespace tolvane {

class SidebarResizeHandle;

// QAccessibleWidget is already the action interface; only the actions change.
class SidebarResizeAccessible : public QAccessibleWidget {
public:
    explicit SidebarResizeAccessible(SidebarResizeHandle* handle);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    SidebarResizeHandle* handle() const;
};

// Registers the interface for SidebarResizeHandle once per process.
void installSidebarResizeAccessibleFactory();

}  // namespace tolvane
