#pragma once

// The welcome header of the home page: a gradient emblem with a waving hand beside the welcome
// title and subtitle; tighter padding when compact.

#include <QWidget>

class QLabel;

namespace tolvane {

class HomeHeader : public QWidget {
    Q_OBJECT
public:
    explicit HomeHeader(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    QLabel* emblem_;
    QLabel* title_;
    QLabel* subtitle_;
};

}  // namespace tolvane
