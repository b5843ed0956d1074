#pragma once

// The scrolling work side of a tool page whose column is built again on every change of state:
// the page hands each new column over, the one it replaces leaves at once (deleted once the event
// loop is back, so the button that asked for the change is not deleted under itself), and a short
// column keeps its own height at the top.
//
//   auto* work = new ToolWorkScroll;                 // the page's content, once
//   auto* column = new ToolWorkColumn(false);        // on each change
//   column->addSection(dropZone);
//   work->setColumn(column);

#include <QScrollArea>

class QVBoxLayout;

namespace tolvane {

class ToolWorkScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit ToolWorkScroll(QWidget* parent = nullptr);

    void setColumn(QWidget* column);

private:
    QVBoxLayout* host_;
};

}  // namespace tolvane
