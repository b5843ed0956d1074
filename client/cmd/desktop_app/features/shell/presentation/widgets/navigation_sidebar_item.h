#pragma once

// One row of the navigation sidebar: icon and label (or the icon alone while collapsed), tinted
// when selected, lit while hovered. Its automation key is the row's "nav_" key. Enter opens it as
// Space does; under a theme without a focus ring the row outlines itself while it has the
// keyboard focus.

#include "features/shell/presentation/models/navigation_item.h"

#include <QAbstractButton>

namespace tolvane {

class NavigationSidebarItem : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int rowHeight = 44;
    static constexpr double iconSize = 22;

    NavigationSidebarItem(NavigationItem item, QWidget* parent = nullptr);

    const NavigationItem& item() const { return item_; }
    void setLabel(const QString& label);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setLabelsShown(bool shown);
    bool labelsShown() const { return labelsShown_; }
    void setLabelOpacity(double opacity);
    bool hovered() const { return hovered_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    NavigationItem item_;
    bool selected_ = false;
    bool labelsShown_ = true;
    bool hovered_ = false;
    bool keyboardFocus_ = false;
    double labelOpacity_ = 1.0;
};

}  // namespace tolvane
