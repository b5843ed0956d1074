#pragma once

// Saves the finished conversation; usable once an answer of the visible conversation is complete.
// Compact it is an icon with the label as tooltip.

#include <QPushButton>

namespace tolvane {

class SaveResultButton : public QPushButton {
    Q_OBJECT
public:
    explicit SaveResultButton(QWidget* parent = nullptr);

    void setCompact(bool compact);

private:
    QString label_;
};

} // namespace tolvane
