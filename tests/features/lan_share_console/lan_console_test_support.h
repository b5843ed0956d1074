/*
 * Gives widget tests a way to let Qt work off its pending events, to look up dialogs and buttons
 * by object name, and to answer folder and file pickers without a real dialog. A test fills the
 * picker's queue beforehand and reads the recorded titles afterwards.
 */
#pragma once

// What the console's widget tests share: finding an open dialog by its key, and a scripted
// folder and file picker.

#include "features/lan_share/presentation/common/lan_pickers.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QApplication>
#include <QPushButton>

#include <deque>

namespace tolvane::test {

// Handling one event can post more, hence several rounds. Deferred deletions are sent explicitly
// because processEvents alone leaves them pending when no event loop is running.
inline void pumpEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QDialog* openDialog(const QString& key)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == key && top->isVisible())
            return qobject_cast<QDialog*>(top);
        for (QDialog* dialog : top->findChildren<QDialog*>(key)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

inline QPushButton* buttonIn(QWidget* root, const QString& key)
{
    return root ? root->findChild<QPushButton*>(key) : nullptr;
}

class ScriptedLanPicker : public LanPicker {
public:
    std::deque<std::optional<QString>> folders;
    QStringList files;
    QStringList titles;

    QCoro::Task<std::optional<QString>> pickFolder(QString title, QWidget*) override
    {
        titles.append(title);
        std::optional<QString> next;
        // Answers are used up in order; once none are left, each further request gets an empty
        // optional.
        if (!folders.empty()) {
            next = folders.front();
            folders.pop_front();
        }
        co_return next;
    }
    QCoro::Task<QStringList> pickFiles(QWidget*) override { co_return files; }
};

} // namespace tolvane::test
