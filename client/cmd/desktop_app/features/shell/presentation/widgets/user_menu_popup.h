#pragma once

// The user menu's popup: the header, the spaces and the account actions, built from the
// entries of user_menu_model.h. Choosing an entry emits its value and closes the popup. Tab and
// the arrow keys go from entry to entry.

#include "features/shell/presentation/widgets/user_menu_model.h"

#include <QFrame>

namespace tolvane {

class UserMenuRow;

class UserMenuPopup : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    UserMenuPopup(const QList<UserMenuEntry>& entries, const QString& initial, QWidget* parent = nullptr);

    // Replaces the entries (the menu follows its inputs while open).
    void setEntries(const QList<UserMenuEntry>& entries, const QString& initial);

    QList<UserMenuRow*> rows() const;
    // The row of an automation key, or null.
    UserMenuRow* row(const QString& automationKey) const;

signals:
    void selected(const QString& value);

private:
    bool moveByKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

}  // namespace tolvane
