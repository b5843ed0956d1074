#pragma once

#include <QList>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

class QToolButton;

namespace tolvane {

struct FeatureGuideStep {
    QString title;
    QString description;
};

struct FeatureGuideCardSettings {
    QString title, description;
    QList<FeatureGuideStep> steps;
    QString expandTooltip, collapseTooltip;
    QWidget* action = nullptr;
    std::function<void()> onDismiss;
    QString dismissTooltip;
    bool initiallyExpanded = false;
    QString key;
};

// A collapsible card of first steps. The expanded flag starts from `initiallyExpanded` and then
// changes only through the toggle. The texts it keeps to write again (the toggle's tooltip and
// name) are worded anew on a switch of language.
class FeatureGuideCard : public QWidget {
    Q_OBJECT

public:
    explicit FeatureGuideCard(FeatureGuideCardSettings settings, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void toggle();
    QToolButton* toggleButton() const { return toggle_; }
    QWidget* body() const { return body_; }

    // Width of each step in a body `available` wide: three to a line from 720 on.
    static double stepWidthFor(double available);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncToggle();
    void fadeBody(bool in);
    void layoutSteps();

    FeatureGuideCardSettings settings_;
    bool expanded_;
    QToolButton* toggle_ = nullptr;
    QToolButton* close_ = nullptr;
    QWidget* body_ = nullptr;
    QList<QWidget*> stepViews_;
    QPropertyAnimation* fade_ = nullptr;
};

}  // namespace tolvane
