#pragma once

// Where the gate shows its screens: one base page, replaced when the kind of screen changes and
// updated in place otherwise, and pages pushed over it (the repair page from the runtime-starting
// screen) that a back button or Escape takes off again. Replacing the base drops what was pushed,
// unless asked to keep it (the base changes underneath while the user is on a pushed page).

#include <QWidget>

class QStackedWidget;

namespace tolvane {

class StorageSetupOverlay : public QWidget {
    Q_OBJECT
public:
    explicit StorageSetupOverlay(QWidget* parent = nullptr);

    // The base page's kind (-1 without one) and widget.
    int baseKind() const { return baseKind_; }
    QWidget* base() const { return base_; }
    void replaceBase(int kind, QWidget* page, bool keepPushed = false);
    void push(QWidget* page);
    // Takes the top pushed page off; the base stays.
    void pop();
    int depth() const;
    QWidget* top() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStackedWidget* stack_;
    QWidget* base_ = nullptr;
    int baseKind_ = -1;
};

}  // namespace tolvane
