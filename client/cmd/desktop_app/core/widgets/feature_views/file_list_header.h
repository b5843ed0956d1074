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

    bool isStacked() const { return stacked_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* addButton() const { return add_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange(bool stacked);

    QWidget* chip_;
    QWidget* buttons_;
    QPushButton* add_;
    QPushButton* clear_ = nullptr;
    bool stacked_ = false;
};

}  // namespace tolvane
