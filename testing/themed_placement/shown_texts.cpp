/*
 * Walks a root and its descendants and gathers texts from them, either from widget properties and
 * item data or from their accessibility interfaces. textsShown runs collect over each widget, and
 * chineseTextsShown filters that result. textsSpoken makes its own walk. Visibility is judged
 * relative to the root, so the window need not be on screen.
 */
#include "testing/themed_placement/shown_texts.h"

#include "core/widgets/file_tiles/file_tile_model.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace tolvane::test {

namespace {

// What the user typed or the view shows as data, not the view's own wording.
bool holdsInput(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// The part of `widget` its ancestors leave in sight, in its own coordinates, whether or not its
// window is on screen (a test's window may only be grabbed).
QRect sightOf(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QRect sight(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* above = widget->parentWidget(); above != nullptr && above != window; above = above->parentWidget()) {
        sight &= QRect(above->mapTo(window, QPoint(0, 0)), above->size());
    }
    // Back from window to widget coordinates. A 200x300 widget at (0,100) under a 200x250 parent
    // at (0,0) keeps (0,100) 200x150 in the window, which becomes (0,0) 200x150 here.
    return sight.translated(-widget->mapTo(window, QPoint(0, 0)));
}

void collect(const QWidget* widget, const QWidget* root, QStringList& texts)
{
    // The root itself is read even when hidden; its descendants must be such as would show along
    // with it.
    if (!widget->isVisibleTo(root) && widget != root) {
        return;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        texts << edit->placeholderText();
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    }
    const QVariant text = widget->property("text");
    // A widget without the property gives an invalid variant, and a "text" of another type is
    // passed over too.
    if (!holdsInput(widget) && text.typeId() == QMetaType::QString) {
        texts << text.toString();
    }
    // A view that paints its rows tells what each paints: those of the rows in sight are shown.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
        // Taken of the viewport, because visualRect answers in viewport coordinates. A view
        // stretched to its full height inside an outer scroll area then gives only the rows that
        // area leaves in sight.
        const QRect sight = sightOf(view->viewport());
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const QVariant painted = index.data(FileTileModel::kShownTextsRole);
            if (painted.isValid() && view->visualRect(index).intersects(sight)) {
                texts << painted.toStringList();
            }
        }
    }
}

} // namespace

QStringList textsShown(const QWidget* root)
{
    QStringList texts;
    // findChildren leaves out the root, so it is read on its own first.
    collect(root, root, texts);
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        collect(child, root, texts);
    }
    // A null QString equals an empty one, so this drops all empty texts, such as unset
    // placeholders. Repeated texts stay.
    texts.removeAll(QString());
    return texts;
}

QStringList chineseTextsShown(const QWidget* root)
{
    // One character in either range is enough: "导入 3 files" matches, while Latin letters, digits
    // and kana do not.
    static const QRegularExpression ideograph(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]"));
    QStringList found;
    for (const QString& text : textsShown(root)) {
        if (text.contains(ideograph) && !found.contains(text)) {
            found << text;
        }
    }
    return found;
}

QStringList textsSpoken(const QWidget* root)
{
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isVisibleTo(root)) {
            widgets << child;
        }
    }
    QStringList texts;
    for (const QWidget* widget : widgets) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        if (spoken == nullptr) {
            continue;
        }
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = spoken->text(kind);
            // Trimming only decides whether a text is blank. It is kept as spoken, so "Save" and
            // "Save " count as two.
            if (!text.trimmed().isEmpty() && !texts.contains(text)) {
                texts << text;
            }
        }
    }
    return texts;
}

}  // namespace tolvane::test
