#pragma once

// The small round badge that numbers an audit event, in the theme's secondary container colours;
// it widens into a pill for numbers too long for the circle.

#include <QWidget>

namespace tolvane {

class SequenceBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 22;
    static constexpr int kPadding = 6;
    static constexpr double kFontSize = 11;

    explicit SequenceBadge(QString text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;

    QString text_;
};

} // namespace tolvane
