#pragma once

// A checkable button whose face is the widgets of its own layout (a glyph, a title over a
// description) and whose height follows them at the width it is given, so that a description
// wrapped onto a second line in a narrow column is shown whole instead of cut by a fixed height.
//
//   auto* option = new LaidOutButton(60);
//   auto* row = rowLayout(option, {10, 8, 10, 8}, 10);
//   row->addWidget(icon);

#include <QPushButton>

namespace tolvane::document_tools {

class LaidOutButton : public QPushButton {
    Q_OBJECT
public:
    // Never lower than `minimumHeight`.
    explicit LaidOutButton(int minimumHeight, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int minimumHeight_;
};

}  // namespace tolvane::document_tools
