#pragma once

// The two drawn controls of the kit's rows: a slider (6-high track, 10-radius thumb) and a switch,
// both in the theme's primary colour.

#include <QAbstractButton>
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

class KitSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
