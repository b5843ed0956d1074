#pragma once

// The rounded, lightly filled frame that holds one entry of a thread tool's list (a checkpoint,
// a memory), drawn in the theme's colours.

#include <QFrame>

namespace tolvane {

class ThreadToolCard : public QFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 12;

    explicit ThreadToolCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
