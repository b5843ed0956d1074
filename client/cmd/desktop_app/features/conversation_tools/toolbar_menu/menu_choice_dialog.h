#pragma once

// A short list to choose one row from: the thread menu's group dialogs (a row per action with its
// icon) and the thread settings dialogs (radio rows, the current one marked, under an optional
// hint). Choosing a row closes the dialog with its index; dismissing it chooses nothing.
//
//   std::optional<int> picked = co_await MenuChoiceDialog::choose(view, title, rows, hint);

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tolvane {

struct MenuChoice {
    QString key;       // the row's automation key, may be empty
    QString glyph;     // empty: a radio mark that shows `selected`
    QString title;
    QString subtitle;  // may hold a line break; may be empty
    bool selected = false;
};

class MenuChoiceDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    MenuChoiceDialog(QWidget* parent, const QString& title, const std::vector<MenuChoice>& choices, const QString& hint = {});

    static QCoro::Task<std::optional<int>> choose(QWidget* parent, QString title, std::vector<MenuChoice> choices,
        QString hint = {}, QString key = {});

    const std::optional<int>& chosen() const { return chosen_; }
    void choose(int index);
    // The rows in order, for keyboard and tests.
    const QList<QWidget*>& rows() const { return rows_; }

private:
    // The rows exist before the frame measures its content; their taps reach the dialog once built.
    struct Parts {
        ResponsiveDialogSettings frame;
        QList<QWidget*> rows;
        std::shared_ptr<std::function<void(int)>> onChoose;
    };
    MenuChoiceDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const QString& title, const std::vector<MenuChoice>& choices, const QString& hint);

    QList<QWidget*> rows_;
    std::optional<int> chosen_;
};

} // namespace tolvane
