#pragma once

// The summary card after a batch of images has run: a check badge, "Processing complete",
// "{success}/{total} files succeeded", the totals before and after with the saving as "-N%"
// (truncated; 0 for an empty input), and an "Open folder" button when an action is given. The
// counts are shown as given; the card has one look only.

#include <QWidget>

#include <functional>

class QPushButton;

namespace tolvane {

class ProcessResultCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        qint64 totalCount = 0;
        qint64 successCount = 0;
        qint64 originalSize = 0;
        qint64 processedSize = 0;
        std::function<void()> onOpenFolder;
    };

    explicit ProcessResultCard(Params params, QWidget* parent = nullptr);

    static int savingPercent(qint64 originalSize, qint64 processedSize);
    // "1023 B", "1.3 KB" (halves up), "1.00 MB"; the unit by the exact count, nothing above MB.
    static QString formatBytes(qint64 bytes);
    QPushButton* openFolderButton() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* open_ = nullptr;
};

}  // namespace tolvane
