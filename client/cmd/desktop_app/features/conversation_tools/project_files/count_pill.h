#pragma once

// A count in small bold text on the primary container colour, fully rounded.

#include <QWidget>

namespace tolvane {

class CountPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    static constexpr int kPadding = 8;
    static constexpr int kFontSize = 11;

    explicit CountPill(int count, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont pillFont() const;

    QString text_;
};

} // namespace tolvane
