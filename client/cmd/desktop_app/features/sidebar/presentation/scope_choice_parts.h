#pragma once

// What the sidebar's scope dialogs (which files a project deletion removes, how far a task purge
// reaches) build alike: a column that opens with the question, radio choices in one group, notes
// indented under a choice's text, and choices that report when they become the checked one.
//
//   ScopeChoiceColumn choices = scopeChoiceColumn(tr("llm.thread_purge.message"));
//   choices.group->addButton(subtree);
//   choices.column->addWidget(scopeChoiceNote(tr("llm.thread_purge.subtree_warning")));
//   whenScopeChosen(subtree, this, [this] { choose(llm::THREAD_PURGE_SCOPE_SUBTREE); });

// Included, not declared: callers hand the note to layouts as a QWidget.
#include <QLabel>
#include <QString>

#include <functional>

class QButtonGroup;
class QObject;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace tolvane {

struct ScopeChoiceColumn {
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QButtonGroup* group = nullptr;
};

// The dialog body, 12 between its lines, with the question as its first line.
ScopeChoiceColumn scopeChoiceColumn(const QString& question);

// A small note lined up with the text of the radio choice above it.
QLabel* scopeChoiceNote(const QString& text);

// Calls `chosen` each time `choice` becomes checked, for as long as `context` lives.
void whenScopeChosen(QRadioButton* choice, QObject* context, std::function<void()> chosen);

} // namespace tolvane
