#pragma once

// A titled card framing one setting of a document tool's options panel: an icon and a title of
// at most two lines (with an information icon carrying `tooltip` when given) over the control.

#include <QWidget>

namespace tolvane::document_tools {

class OptionCard : public QWidget {
    Q_OBJECT
public:
    OptionCard(const QString& title, const QString& glyph, QWidget* child, const QString& tooltip = {},
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane::document_tools
