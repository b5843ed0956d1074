#pragma once

// The scrolling work side of a tool page: the page hands its column over (once for each state it
// builds, or, for a page of several files, on every change of state), the one it replaces leaves at once (deleted once the event
// loop is back, so the button that asked for the change is not deleted under itself), and a short
// column keeps its own height at the top. Tab reaches the new column's controls right after the
// area itself, before the panels beside it, as it did the first column's.
//
//   auto* work = new ToolWorkScroll;                 // the page's content, once
//   auto* column = new ToolWorkColumn(false);        // on each change
//   column->addSection(dropZone);
//   work->setColumn(column);
//   work->setColumn(column, resultCard);             // and bring the card into view once placed

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace tolvane {

class ToolWorkScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit ToolWorkScroll(QWidget* parent = nullptr);

    // `reveal`, a section of the column, is scrolled into view as soon as the column is laid
    // out, and again while its height settles, until the user scrolls.
    void setColumn(QWidget* column, QWidget* reveal = nullptr);
    // A section of the column in place that has just come into sight (an outcome card), brought
    // into view in the same way.
    void reveal(QWidget* section);

private:
    void revealPending();

    QVBoxLayout* host_;
    QPointer<QWidget> reveal_;
};

}  // namespace tolvane
