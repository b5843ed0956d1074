#pragma once

// A notice inside an answer: a glyph and a line of medium-weight text in the warning colour, on a
// rounded tint of that colour. Why a run was cancelled and what a run waits for are two of them;
// a notice that offers a way on adds its button to row().

#include <QColor>
#include <QWidget>

class QHBoxLayout;

namespace tolvane {

class MessageNoticeBlock : public QWidget {
    Q_OBJECT
protected:
    struct Look {
        QString objectName;
        QString glyph;
        QString textObjectName;
        Qt::Alignment glyphAlignment;
        Qt::Alignment textAlignment;
        int verticalPadding;
    };
    static constexpr int kPadding = 10;

    MessageNoticeBlock(const Look& look, const QString& text, QWidget* parent);

    QHBoxLayout* row() const { return row_; }
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QHBoxLayout* row_;
};

}  // namespace tolvane
