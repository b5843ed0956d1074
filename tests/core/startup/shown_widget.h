#pragma once

#include <QWidget>

namespace tolvane::testing {

// The visible widget of that name below `root` (a replaced page may still wait for its deferred
// deletion, hidden).
inline QWidget* shown(const QWidget& root, const char* name)
{
    for (QWidget* widget : root.findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace tolvane::testing
