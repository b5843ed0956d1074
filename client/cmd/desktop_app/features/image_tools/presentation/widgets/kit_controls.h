#pragma once

// The drawn slider of the kit's rows (6-high track, 10-radius thumb) in the theme's primary colour;
// the rows' switch is the design system's AppSwitch.

#include <QSlider>

namespace tolvane {

class KitSlider : public QSlider {
    Q_OBJECT
public:
    explicit KitSlider(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int valueAt(double x) const;
};

}  // namespace tolvane
