#pragma once

// A scrolling list of text rows of height 18, painted row by row so that 80,000 characters of diff
// cost only the rows in sight. Unified rows are coloured by their diff class and carry no numbers;
// numbered rows show n + 1 in a 34-wide column and may outnumber the lines (blank rows).
//
//   auto* list = DiffLineList::unified(diff.lines);
//   auto* column = DiffLineList::numbered(rows.lines, rows.rowCount);

#include <QAbstractScrollArea>
#include <QStringList>

namespace tolvane {

class DiffLineList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kUnifiedInset = 8;
    static constexpr int kNumberedInset = 4;
    static constexpr int kNumberWidth = 34;
    static constexpr int kNumberGap = 6;
    static constexpr double kTextSize = 12;
    static constexpr double kNumberSize = 10;
    static constexpr double kNumberOpacity = 0.5;

    static DiffLineList* unified(QStringList lines, QWidget* parent = nullptr);
    static DiffLineList* numbered(QStringList lines, int rowCount, QWidget* parent = nullptr);

    int rowCount() const { return rowCount_; }
    // The text of a row (empty for a blank numbered row).
    QString rowText(int row) const { return row < lines_.size() ? lines_.at(row) : QString(); }
    bool isNumbered() const { return numbered_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DiffLineList(QStringList lines, int rowCount, bool numbered, QWidget* parent);
    void updateScrollRange();

    QStringList lines_;
    int rowCount_;
    bool numbered_;
};

} // namespace tolvane
