#pragma once

#include <QWidget>

#include <optional>

namespace tolvane {

// The dialog's card: the theme's dialog colour, radius and border (or the given radius).
class DialogSurface : public QWidget {
    Q_OBJECT

public:
    explicit DialogSurface(std::optional<double> radius, QWidget* parent = nullptr);

    double radius() const;
    // A sheet on the window's bottom edge keeps square bottom corners.
    void setSquareBottom(bool square) { squareBottom_ = square; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> radius_;
    bool squareBottom_ = false;
};

}  // namespace tolvane
