#pragma once

// One entry of the user menu's popup: icon, title, optional second line and trailing badge.
// Selectable entries are buttons; the section title is a plain row.

#include "features/shell/presentation/widgets/user_menu_model.h"

#include <QAbstractButton>

class QLabel;

namespace tolvane {

class UserMenuRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 48;
    static constexpr int kSectionHeight = 36;
    static constexpr int kIconSize = 20;

    explicit UserMenuRow(const UserMenuEntry& entry, QWidget* parent = nullptr);

    const UserMenuEntry& entry() const { return entry_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    UserMenuEntry entry_;
    QLabel* title_;
    QLabel* subtitle_ = nullptr;
    bool hovered_ = false;
};

}  // namespace tolvane
