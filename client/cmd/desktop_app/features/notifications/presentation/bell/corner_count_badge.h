#pragma once

// The small unread circle over a top-bar button's upper right corner: the count, or "99+" from
// 100, bold in the on-error colour on the status error colour. It follows its button's size and
// lets pointer input through to it.
//
//   auto* badge = new CornerCountBadge(button);
//   badge->setCount(unread);   // hidden at 0

#include <QString>
#include <QWidget>

namespace tolvane {

class CornerCountBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumDiameter = 16;
    static constexpr int kInset = 4;
    static constexpr double kPointSize = 9;

    explicit CornerCountBadge(QWidget* button);

    static QString text(int count);
    void setCount(int count);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    int count_ = 0;
};

} // namespace tolvane
