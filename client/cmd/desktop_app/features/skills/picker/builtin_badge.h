#pragma once

// The small "内置" label of a built-in skill: info colours, one line, at most 56 wide with the
// text cut by an ellipsis. The word is read from the tables as it is measured and painted.

#include <QWidget>

namespace tolvane {

class BuiltinBadge : public QWidget {
public:
    static constexpr int kMaxWidth = 56;
    static constexpr double kFontSize = 10;
    static constexpr int kPaddingX = 4;
    static constexpr int kPaddingY = 1;
    static constexpr double kRadius = 4;

    explicit BuiltinBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The text as drawn, elided to the badge.
    QString shownText() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;
    static QString label();
};

} // namespace tolvane
