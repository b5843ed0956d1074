#pragma once

// The shell's left column: the brand block, the navigation rows in their groups and the collapse
// toggle at the right edge. It animates between the 80-wide icon rail and the width the shell
// page owns; choosing a row moves the router to that area.

#include "features/shell/presentation/models/shell_navigation.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class NavigationSidebarItem;

class NavigationSidebar : public QWidget {
    Q_OBJECT
public:
    // `onToggle` receives the current expanded input (the shell stores its negation).
    NavigationSidebar(ShellNavigation& navigation, std::function<void(bool)> onToggle,
                      QWidget* parent = nullptr);

    // Animates over 220 ms when `animate` and motion is not reduced; otherwise jumps.
    void setExpanded(bool expanded, bool animate = true);
    void setExpandedWidth(double width);
    void setReducedMotion(bool reduced);
    bool expanded() const { return expanded_; }
    // The animation's position, 0 collapsed … 1 expanded.
    double animationValue() const { return t_; }
    void setAnimationValue(double t);
    QList<NavigationSidebarItem*> items() const { return items_; }
    int selectedIndex() const { return selected_; }

    // Re-reads the location and the labels.
    void sync();

private:
    void buildBrand(QVBoxLayout* layout);
    void onItemTapped(int index);
    void applyWidth();
    void placeToggle();
    bool event(QEvent* event) override;

    ShellNavigation& navigation_;
    std::function<void(bool)> onToggle_;
    QList<NavigationSidebarItem*> items_;
    QList<QWidget*> dividers_;
    QWidget* content_;
    QLabel* brandTitle_;
    ElidedLabel* brandSlogan_;
    QLabel* brandIcon_;
    QToolButton* toggle_;
    QVariantAnimation animation_;
    bool expanded_ = true;
    bool expanding_ = true;
    bool reducedMotion_ = false;
    double expandedWidth_ = 240;
    double t_ = 1.0;
    int selected_ = 0;
};

}  // namespace tolvane
