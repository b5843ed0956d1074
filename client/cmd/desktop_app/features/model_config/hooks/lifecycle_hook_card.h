#pragma once

// The rounded, lightly filled frame of one entry of the hook lists, in the theme's colours.

#include <QFrame>

class QHBoxLayout;

namespace tolvane {

class LifecycleHookCard : public QFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    // A row: a leading glyph, a title over a subtitle, and an optional trailing widget.
    LifecycleHookCard(const QString& glyph, const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
