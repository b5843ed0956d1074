#pragma once

// The summary card after a batch run: "Processing complete", "{success}/{total} files succeeded",
// the input and processed totals, the saving as "-N%" (truncated; 0 for an empty input) and an
// "Open folder" button when an action is given.

#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class ProcessResultCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int total = 0;
        int succeeded = 0;
        qint64 inputBytes = 0;
        qint64 processedBytes = 0;
        std::function<void()> onOpenFolder;
    };

    explicit ProcessResultCard(Params params, QWidget* parent = nullptr);

    static int savingPercent(qint64 inputBytes, qint64 processedBytes);
    QPushButton* openFolderButton() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* open_ = nullptr;
};

}  // namespace tolvane
