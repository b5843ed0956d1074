#pragma once

// The rounded, lightly filled frame of the remote-control page's cards.

#include <QFrame>

namespace tolvane {

class RemoteControlCard : public QFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kInset = 14;

    explicit RemoteControlCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
