/*
 * Presents the resize handle to assistive technologies and turns their requests into calls on it.
 * Once the factory is installed, Qt asks it for an interface, and that interface reads the value,
 * hint and step results from the handle each time, so it holds no width that could go stale.
 */
#include "features/shell/presentation/widgets/sidebar_resize_accessible.h"

#include "features/shell/presentation/widgets/sidebar_resize_handle.h"

namespace tolvane {

namespace {
QAccessibleInterface* createResizeAccessible(const QString&, QObject* object)
{
    // Qt offers the factory other objects too; null leaves those to the remaining factories.
    if (auto* handle = qobject_cast<SidebarResizeHandle*>(object)) {
        return new SidebarResizeAccessible(handle);
    }
    return nullptr;
}
}  // namespace

SidebarResizeAccessible::SidebarResizeAccessible(SidebarResizeHandle* handle)
    : QAccessibleWidget(handle, QAccessible::Slider)
{
}

SidebarResizeHandle* SidebarResizeAccessible::handle() const
{
    // The cast holds because the constructor accepts nothing but a SidebarResizeHandle.
    return static_cast<SidebarResizeHandle*>(widget());
}

QString SidebarResizeAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Value:
        return SidebarResizeHandle::valueText(handle()->currentWidth());
    case QAccessible::Help:
    case QAccessible::Description:
        return SidebarResizeHandle::hintText();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList SidebarResizeAccessible::actionNames() const
{
    return {increaseAction(), decreaseAction()};
}

QString SidebarResizeAccessible::localizedActionDescription(const QString& actionName) const
{
    if (actionName == increaseAction()) {
        // The description is the resulting width, so it changes as the handle's width does.
        return handle()->increasedValue();
    }
    if (actionName == decreaseAction()) {
        return handle()->decreasedValue();
    }
    return {};
}

void SidebarResizeAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction()) {
        handle()->increase();
    } else if (actionName == decreaseAction()) {
        handle()->decrease();
    }
}

QStringList SidebarResizeAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}

void installSidebarResizeAccessibleFactory()
{
    // The static's initialiser runs on the first call alone, so building further handles does not
    // register again.
    static const bool installed = [] {
        QAccessible::installFactory(createResizeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tolvane
