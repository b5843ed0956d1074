#pragma once

// A one-line pill of text on a tint, cut with an ellipsis at its widest: the diff toolbar's chips,
// the action badge and the commit id badge of the git log.
//
//   auto* chip = new FileChangeChip(label, FileChangeChip::Look{.text = color, .fill = tint});

#include "core/widgets/text/themed_text.h"

#include <QWidget>

namespace tolvane {

class FileChangeChip : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ColorFn text;
        ColorFn fill;
        double fontSize = 10;
        int weight = QFont::DemiBold;
        bool monospace = false;
        double radius = 10;
        int paddingX = 7;
        int paddingY = 2;
        int maxWidth = 120;
    };

    FileChangeChip(QString text, Look look, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;

    QString text_;
    Look look_;
};

// The tint of a colour the chips sit on: the colour itself at an opacity.
ColorFn fileChangesTint(ColorFn color, double opacity);

} // namespace tolvane
