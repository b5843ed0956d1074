#pragma once

// The input side of a batch code page, which makes one code per line of a text: a header with the title, a
// chip counting the lines and a clear button (shown while there are lines), a hint, the field
// taking the height left, the page's own blocks below it, and at the foot the run's progress.
// 24 beside, 16 above and below, 12 between. Every edit of the field calls `onEdited`; the page
// counts the lines its own way and reports them through `showCount`. What is dropped on the
// field goes in as lines of its own.
//
//   auto* input = new LineListInput({.title = t(..., "输入内容"), .hint = t(..., "每行一个内容..."),
//       .clearLabel = t(..., "清空"), .keyPrefix = "batch_qrcode", .onEdited = [this] { refresh(); }});
//   input->addBlock(previewBlock);
//   input->showCount(tr(..., "{count} 条", ...), count > 0);
//   input->setProgress(progressBox);   // nullptr: none

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class LineListInput : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString hint;
        QString placeholder;  // none: the page sets its own, if any
        QString clearLabel;
        QString keyPrefix;  // names "<prefix>_count", "<prefix>_clear" and "<prefix>_content"
        std::function<void()> onEdited;
    };

    explicit LineListInput(Params params, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }
    void showCount(const QString& chipText, bool clearable);
    // Below the field and what was added before, above the progress.
    void addBlock(QWidget* block);
    // Takes the place of the progress shown before; nullptr leaves none.
    void setProgress(QWidget* progress);

private:
    QVBoxLayout* column_;
    QLabel* countChip_;
    QPushButton* clear_;
    QPlainTextEdit* field_;
    QWidget* progressHost_;
    QVBoxLayout* progressHolder_;
    QWidget* progress_ = nullptr;
};

}  // namespace tolvane
