#pragma once

// A check box drawn in the theme's colours: an outlined box, filled with the primary colour and a
// check mark when on.

#include <QCheckBox>

namespace tolvane {

class OptionCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int kBox = 18;
    static constexpr int kGap = 10;
    static constexpr double kRadius = 3;
    static constexpr double kBorder = 2;
    static constexpr int kRowHeight = 32;

    explicit OptionCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace tolvane
