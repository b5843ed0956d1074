#pragma once

// A small count, bold in the on-error colour on a pill of the status error colour; hidden at 0.
// Inline it is laid out beside an icon like any widget and shows the count as it is. Over a
// button's upper right corner it follows the button's size, lets pointer input through to it and
// shows "99+" from 100, as the corner has room for three characters.
//
//   auto* unread = new CountBadge(BadgePlacement::corner, button);
//   titleRow->addWidget(new CountBadge(BadgePlacement::inlinePill));
//   badge->setCount(unread);

#include <QString>
#include <QWidget>

namespace tolvane {

enum class BadgePlacement { inlinePill, corner };

class CountBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumDiameter = 16;
    static constexpr int kInset = 4;     // from the button's top and right edges
    static constexpr int kPadding = 4;
    static constexpr double kPointSize = 9;

    // A corner badge belongs to the button it sits on.
    explicit CountBadge(BadgePlacement placement, QWidget* parent = nullptr);

    // The text of a corner badge for `count`.
    static QString cornerText(int count);

    void setCount(int count);
    int count() const { return count_; }
    QString text() const;
    BadgePlacement placement() const { return placement_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;
    void place();

    BadgePlacement placement_;
    int count_ = 0;
};

} // namespace tolvane
