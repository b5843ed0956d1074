#pragma once

// A thin rounded bar filled to a fraction (clamped to 0..1) in the theme's primary colour.

#include <QWidget>

namespace tolvane {

class WorkspaceProgressBar : public QWidget {
public:
    static constexpr int kHeight = 6;

    explicit WorkspaceProgressBar(double fraction, QWidget* parent = nullptr);

    double fraction() const { return fraction_; }
    void setFraction(double fraction);
    // part / whole, clamped to 0..1; 0 when the whole is not positive.
    static double fractionOf(double part, double whole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
};

} // namespace tolvane
