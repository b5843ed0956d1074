#pragma once

// What the walks of the tool pages press, drop on and wait for, told from the widgets alone.

#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/tool_page/file_drop_target.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace tolvane::test {

inline bool nameHasAny(const QWidget* widget, std::initializer_list<const char*> words)
{
    const QString name = widget->objectName().toLower();
    return std::any_of(words.begin(), words.end(), [&name](const char* word) { return name.contains(QLatin1String(word)); });
}

// A press that gives items up (files, finished tasks), by its name: one that removes, clears or
// deletes.
inline bool removesItems(const QWidget* control)
{
    return control != nullptr && nameHasAny(control, {"remove", "clear", "delete"});
}

inline bool isTappable(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const TappableCard*>(widget)
        || qobject_cast<const FileDropTarget*>(widget);
}

// How the walk leaves a page.
inline bool isBack(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && widget->objectName().contains(QStringLiteral("back"));
}

// What a user can press on a page, as the navigating walk finds it: its buttons, the cards and rows
// that say so with the pointing hand, and its file inputs; the back buttons are the walk's leave.
inline bool isPressable(const QWidget* widget)
{
    const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
    return (isTappable(widget) || pointing) && !isBack(widget);
}

// A place on a page that takes dropped files: the outermost of those nested in one another.
inline bool takesDrops(const QWidget* widget)
{
    if (!widget->acceptDrops()) {
        return false;
    }
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (above->acceptDrops()) {
            return false;
        }
    }
    return true;
}

// Links dropped on `target` as the file manager drops them: the drag enters, moves and is dropped.
inline void dropOn(QWidget* target, const QList<QUrl>& links)
{
    QMimeData data;
    data.setUrls(links);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// What asks for the run's input: the file inputs and the buttons that pick, open or paste.
inline bool asksForInput(const QWidget* widget)
{
    return isTappable(widget)
        && (qobject_cast<const FileDropTarget*>(widget)
            || nameHasAny(widget, {"pick", "select", "browse", "choose", "drop_zone", "add", "open", "input", "paste",
                                   "reselect", "template"}));
}

inline bool isShownAndEnabled(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled();
}

inline QList<QWidget*> shownOf(QWidget* root, const std::function<bool(QWidget*)>& keep)
{
    QList<QWidget*> found;
    if (root == nullptr) {
        return found;
    }
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (isShownAndEnabled(widget) && keep(widget)) {
            found.append(widget);
        }
    }
    return found;
}

}  // namespace tolvane::test
