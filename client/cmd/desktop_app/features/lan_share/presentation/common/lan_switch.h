#pragma once

// The LAN console's on/off switch, painted in the theme's primary colour when on.

#include <QAbstractButton>

namespace tolvane {

class LanSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit LanSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
