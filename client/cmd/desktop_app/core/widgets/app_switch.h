#pragma once

// The design system's on/off switch: a 44×24 track in the theme's primary colour when on, outlined
// when off.

#include <QAbstractButton>

namespace tolvane {

class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tolvane
