/*
 * Walks a list of widgets and replaces the shown strings that the translation lookup recognises
 * with their text in the table now in force. One Pass serves a whole call: for a widget it goes
 * through the string properties, then the items or tabs, then the actions, and hands them to
 * text(), which looks a string up, calls its setter and counts the change. The table has to be
 * switched before the call, or the lookup has nothing new to give.
 */
#include "core/widgets/text/retranslate_widgets.h"

#include "core/i18n/translated_texts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

namespace {

// Properties that hold names, markup or user input rather than shown labels.
bool skippedProperty(const QWidget* widget, const char* name)
{
    // The property walk includes inherited ones, so these names do turn up. Writing currentText
    // could change a combo box's choice, and writing html or plainText would replace a whole
    // document.
    static const QSet<QByteArray> never = {"objectName", "styleSheet", "windowFilePath", "html",
                                           "plainText", "markdown", "documentTitle", "inputMask",
                                           "currentText", "displayText", "selectedText"};
    if (never.contains(QByteArray(name))) {
        return true;
    }
    // What a user typed (or a view put in an editor as a value) is not a label.
    const bool editor = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
                        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
    // Only the content is held back: an editor's placeholder and tool tip still go through.
    return editor && qstrcmp(name, "text") == 0;
}

class Pass {
public:
    int changed() const { return changed_; }

    void text(const QString& current, const std::function<void(const QString&)>& set)
    {
        // No value means the lookup does not know the string. An equal value is skipped too, so no
        // setter runs: of three known labels, one of which reads the same in both languages, two
        // are counted.
        if (const std::optional<QString> again = TranslatedTexts::retranslate(current); again && *again != current) {
            set(*again);
            ++changed_;
        }
    }

    void properties(QObject* object, const QWidget* owner)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // The type must be exactly QString, so a string list is passed over. An action comes
            // with a null owner, which leaves the name filter out.
            if (property.metaType().id() != QMetaType::QString || !property.isWritable() || !property.isReadable() ||
                (owner && skippedProperty(owner, property.name()))) {
                continue;
            }
            text(property.read(object).toString(),
                 [&](const QString& again) { property.write(object, again); });
        }
    }

    void widget(QWidget* widget)
    {
        properties(widget, widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                text(combo->itemText(i), [&](const QString& again) { combo->setItemText(i, again); });
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                text(tabs->tabText(i), [&](const QString& again) { tabs->setTabText(i, again); });
                text(tabs->tabToolTip(i), [&](const QString& again) { tabs->setTabToolTip(i, again); });
            }
            // The bar's own scroll buttons are named in Qt's translations once, as the bar is made.
            const std::pair<const char*, const char*> scrolls[] = {{"ScrollLeftButton", "Scroll Left"},
                                                                   {"ScrollRightButton", "Scroll Right"}};
            // These names are set outright, without the lookup, so they do not add to the count.
            for (const auto& [key, name] : scrolls) {
                if (auto* button = tabs->findChild<QWidget*>(QLatin1String(key), Qt::FindDirectChildrenOnly)) {
                    button->setAccessibleName(QTabBar::tr(name));
                }
            }
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                text(item->text(), [&](const QString& again) { item->setText(again); });
                text(item->toolTip(), [&](const QString& again) { item->setToolTip(again); });
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            treeItem(tree->headerItem());
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                treeItem(tree->topLevelItem(i));
            }
        }
        for (QAction* action : widget->actions()) {
            // One action can sit in several widgets, such as a menu and a tool bar; the set spans
            // the whole call, so it is handled once.
            if (!actions_.contains(action)) {
                actions_.insert(action);
                properties(action, nullptr);
            }
        }
    }

private:
    // Takes an item before its children, at any depth. A two-column item with two childless
    // two-column children offers 3 * 2 * 2 = 12 strings.
    void treeItem(QTreeWidgetItem* item)
    {
        if (!item) {
            return;
        }
        for (int column = 0; column < item->columnCount(); ++column) {
            text(item->text(column), [&](const QString& again) { item->setText(column, again); });
            text(item->toolTip(column), [&](const QString& again) { item->setToolTip(column, again); });
        }
        for (int i = 0; i < item->childCount(); ++i) {
            treeItem(item->child(i));
        }
    }

    int changed_ = 0;
    QSet<QAction*> actions_;
};

}  // namespace

int retranslateWidgets(const QWidgetList& widgets)
{
    // A setter may rebuild part of a view (a combo box's handler, a tab change); guarded pointers
    // skip what such a rebuild deleted.
    QList<QPointer<QWidget>> guarded;
    guarded.reserve(widgets.size());
    for (QWidget* widget : widgets) {
        guarded.append(widget);
    }
    Pass pass;
    for (const QPointer<QWidget>& widget : guarded) {
        if (widget) {
            // Setting a combo box's item text must not look like a choice by the user.
            const QSignalBlocker quiet(qobject_cast<QComboBox*>(widget.data()));
            // For anything but a combo box the cast gives null and nothing is blocked, so a list's
            // or tree's itemChanged handlers do run during this call.
            pass.widget(widget);
        }
    }
    return pass.changed();
}

}  // namespace tolvane
