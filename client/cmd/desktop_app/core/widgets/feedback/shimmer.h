#pragma once

// Loading placeholders in the shape of the coming content. `ShimmerLoading` runs the moving
// gradient; the boxes inside it paint their shapes with it (outside one they show the theme's
// neutral status colour).

#include <QVariantAnimation>
#include <QWidget>

#include <limits>

namespace tolvane {

class ShimmerLoading : public QWidget {
    Q_OBJECT

public:
    static constexpr int periodMs = 1500;

    explicit ShimmerLoading(QWidget* child, QWidget* parent = nullptr);

    // Slide position, 0 (left) to 1 (right).
    double progress() const { return progress_; }
    void setProgress(double progress);
    QVariantAnimation& animation() { return animation_; }
    // The gradient brush in this widget's coordinates.
    QBrush brush() const;

private:
    QVariantAnimation animation_;
    double progress_ = 0;
};

class ShimmerBox : public QWidget {
    Q_OBJECT

public:
    static constexpr double fullWidth = std::numeric_limits<double>::infinity();

    ShimmerBox(double width, double height, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
};

// A square, then a title bar above a subtitle bar.
class ShimmerListTile : public QWidget {
    Q_OBJECT

public:
    ShimmerListTile(double leadingSize, double titleWidth, double subtitleWidth,
                    QWidget* parent = nullptr);
};

// A card exactly `height` high holding a list tile (40, 160, 240).
class ShimmerCardTile : public QWidget {
    Q_OBJECT

public:
    explicit ShimmerCardTile(double height, QWidget* parent = nullptr);

    static int verticalPaddingFor(double height) { return height >= 72 ? 16 : 12; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A grid card: an icon box, a title bar, two full-width lines and a bottom bar.
class ShimmerGridCard : public QWidget {
    Q_OBJECT

public:
    explicit ShimmerGridCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
