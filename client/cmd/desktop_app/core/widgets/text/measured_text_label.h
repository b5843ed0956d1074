#pragma once

// A label that keeps the heights it measured for a width. A layout asks a wrapping label's height
// for a width many times over in one pass (its preferred and its least height, at each level of
// nested boxes, once more after every restyle), and the label lays its whole text out anew for
// each answer: on a page of wrapped descriptions that was most of a theme switch's layout. An
// answer is reused only while everything it was measured from is as it was; a label whose text is
// laid out by a text document (markup, selectable text) or that shows a picture measures as
// QLabel does, every time.

#include <QLabel>

#include <array>

namespace tolvane {

class MeasuredTextLabel : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override;

private:
    // What QLabel's measure of plain text reads, beside the width asked.
    struct Measured {
        int width = 0;
        QString text;
        QFont font;
        Qt::Alignment alignment;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        QMargins contents;
        QSize minimum;
        int maximumWidth = 0;
        bool operator==(const Measured&) const = default;
    };
    struct Answer {
        Measured measured;
        int height = -1;
    };

    bool measuresPlainText() const;
    Measured measuredNow(int width) const;

    // The last few widths asked: a pass asks for two or three.
    mutable std::array<Answer, 4> answers_{};
    mutable size_t next_ = 0;
};

}  // namespace tolvane
