#pragma once

// The card after a document tool has run: a check or error badge, the message and a detail line,
// and the buttons open (when `onOpenFile`), folder (when `onOpenFolder`) and close. Tinted with
// the status colour; below 600 wide the buttons sit on their own row.

#include <QWidget>

#include <functional>

class QBoxLayout;
class QToolButton;

namespace tolvane::document_tools {

class ProcessResultCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool success = false;
        QString message;
        QString detail;  // empty: none
        std::function<void()> onOpenFile;
        std::function<void()> onOpenFolder;
        std::function<void()> onClose;
    };

    static constexpr int kCompactBelow = 600;

    explicit ProcessResultCard(Params params, QWidget* parent = nullptr);

    bool isSuccess() const { return success_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool success_;
    QBoxLayout* layout_;
};

}  // namespace tolvane::document_tools
