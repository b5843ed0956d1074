#pragma once

// The text of a previewed document inside a vertical scroll view: markdown rendered with the
// chat's answer style, anything else as selectable fixed-width text. On a wide view (1200 and
// up) the column is centred and at most 980 wide.

#include <QScrollArea>

class QVBoxLayout;

namespace tolvane {

class DocumentPreviewBody : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxWideWidth = 980;
    static constexpr int kWideSideInset = 32;
    static constexpr int kSideInset = 16;
    static constexpr int kVerticalInset = 24;
    static constexpr double kLineHeight = 1.45;

    DocumentPreviewBody(const QString& path, const QString& text, QWidget* parent = nullptr);

    QWidget* textView() const { return text_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QWidget* text_ = nullptr;
    QVBoxLayout* row_ = nullptr;
};

} // namespace tolvane
