#pragma once

// The PDF split page: one local PDF, its page thumbnails, and a split by page count, by typed
// ranges or into single pages, run by the local engine into a chosen folder. Loads are guarded by
// a generation so a newer file (or a clear) wins; a split's outcome stays as a card until closed
// and is announced once.
//
//   push(new PDFSplitPage(feedback, picker, back));

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_rules.h"
#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/tool_run/tool_run.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class ToolPageFrame;

class PDFSplitPage : public QWidget {
    Q_OBJECT
public:
    struct Result {
        bool success = false;
        QString title;
        QString message;
        std::optional<QString> outputPath;
        std::optional<QString> outputDir;
    };

    static constexpr int kThumbnailWidth = 150;

    PDFSplitPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                 QWidget* parent = nullptr);

    QCoro::Task<void> selectFile();
    QCoro::Task<void> loadFile(QString path);
    void clearFile();
    QCoro::Task<void> selectOutputFolder();
    // Starts splitting the document; false when none can start (no document, one running).
    bool startSplit() { return run_->start(); }

    int calculateOutputFileCount() const;
    // The marked pages ascending; every page when none is marked.
    QList<int> selectedPages() const;
    void togglePage(int pageNumber);

    void setSplitMode(SplitMode mode);
    void setPagesPerFile(int pages);
    void setRangeText(const QString& text);

    std::optional<QString> selectedFile() const { return selectedFile_; }
    int pageCount() const { return pageCount_; }
    const QList<QByteArray>& thumbnails() const { return thumbs_.images; }
    bool isLoadingThumbnails() const { return thumbs_.loading; }
    bool isSplitting() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    const std::optional<Result>& result() const { return result_; }
    std::optional<QString> outputDir() const { return outputDir_; }

private:
    QCoro::Task<void> loadThumbnails(QString path, int generation);
    void rebuild();
    QWidget* buildLeftPanel();
    QWidget* buildFileInfoCard();
    QWidget* buildPagePreview();
    QWidget* buildRightPanel();
    QWidget* buildModeOption(SplitMode mode, const QString& glyph, const QString& title, const QString& description);
    QWidget* buildModeInput();
    QWidget* buildOutputSettings();
    void updateThumbnailProgress();
    std::optional<ToolRunJob<PdfResult>> prepareRun();
    // The outcome of an ended run as the page shows and announces it.
    void showEnd(const ToolRunState<PdfResult>& state);

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ToolPageFrame* frame_ = nullptr;
    QVBoxLayout* leftHost_ = nullptr;
    QVBoxLayout* rightHost_ = nullptr;
    QPushButton* reselect_ = nullptr;
    QPushButton* start_ = nullptr;
    QProgressBar* thumbnailBar_ = nullptr;
    QLabel* thumbnailLabel_ = nullptr;
    QPointer<QAbstractButton> resultFolderButton_;
    ToolRun<PdfResult>* run_ = nullptr;

    int loadGeneration_ = 0;
    std::optional<QString> selectedFile_;
    std::optional<QString> fileName_;
    std::optional<qint64> fileSize_;
    int pageCount_ = 0;
    PageThumbnails thumbs_;
    SplitMode splitMode_ = SplitMode::byPageCount;
    int pagesPerFile_ = 1;
    QString rangeText_;
    QSet<int> selectedPages_;
    std::optional<QString> outputDir_;
    std::optional<Result> result_;
};

}  // namespace tolvane
