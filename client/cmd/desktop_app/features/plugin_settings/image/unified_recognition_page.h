#pragma once

// The image OCR page's Debug tab: gather images (pick files, pick a folder, drop files and
// folders), set the recognition options, recognise them (one call for one image, a batch task
// for several) and inspect each image's preview, status, error or result. The list and results
// live in the app-wide batch state, so a run goes on after the tab closes.

#include "features/plugin_settings/image/ocr_result_cards.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class OcrThumbnailCache;
class ProviderContainer;

class UnifiedRecognitionPage : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedRecognitionPage(ProviderContainer& scope, QWidget* parent = nullptr);

    QPushButton* startButton() const { return start_; }
    // The pictures of the queued images, each decoded once.
    const OcrThumbnailCache& pictures() const { return *pictures_; }
    // What a drop does with its paths (the drop zone calls it; tests too).
    void addDroppedPaths(const QStringList& paths);
    void startRecognition();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickFolder();
    QCoro::Task<void> addPaths(QStringList paths, bool fromFolderPicker);
    QCoro::Task<void> run();
    void sync();
    void rebuildGrid();
    void rebuildSelected();
    void showError(const QString& text);

    ProviderContainer& scope_;
    Subscription watching_;
    QScrollArea* pageScroll_;
    QBoxLayout* split_;
    QWidget* left_;
    QScrollArea* rightScroll_;
    QVBoxLayout* grid_;
    QWidget* gridHeader_;
    QLabel* count_;
    QPushButton* clear_;
    QWidget* emptyState_;
    QWidget* tiles_ = nullptr;
    OcrThumbnailCache* pictures_ = nullptr;
    QVBoxLayout* selected_;
    QProgressBar* progress_;
    QCheckBox* continueOnError_;
    QCheckBox* preserveOrder_;
    QPushButton* start_;
    quint64 shownRevision_ = ~0ULL;
    OcrFoldedCards foldedCards_;
};

} // namespace tolvane
