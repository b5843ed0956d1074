#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

// Above a list of chosen image files: a count chip and the add and clear buttons; one row, or the
// buttons on a second line below 600 of width.
class FileListHeader : public QWidget {
    Q_OBJECT

public:
    FileListHeader(int count, std::function<void()> onAdd, std::function<void()> onClear,
                   QWidget* parent = nullptr);

    // The count shown and the clear button offered for it, set in place.
    void setCount(int count);

    bool isStacked() const { return stacked_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* addButton() const { return add_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange(bool stacked);
    void showClear(bool shown);

    QWidget* chip_;
    QWidget* buttons_;
    QPushButton* add_;
    QPushButton* clear_ = nullptr;  // none until there is a file to clear
    std::function<void()> onClear_;
    bool stacked_ = false;
};

}  // namespace tolvane
