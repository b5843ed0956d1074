#pragma once

// A small count in a pill of the theme's error colour, beside an icon.

#include <QWidget>

namespace tolvane {

class CountBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 16;
    static constexpr int kPadding = 5;
    static constexpr double kFontSize = 11;

    explicit CountBadge(QWidget* parent = nullptr);

    void setCount(int count);
    QString text() const { return text_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont badgeFont() const;

    QString text_;
};

} // namespace tolvane
