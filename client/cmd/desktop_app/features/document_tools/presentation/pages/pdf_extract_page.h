#pragma once

// The page extraction page: one local PDF, its thumbnails, pages picked by tile, by quick
// selection or by typed ranges, written in ascending order into a new PDF by the local engine.
// Loads are guarded by a generation so a newer file (or a clear) wins; an extraction is not tied
// to it and reports on whatever the page shows when it ends. The outcome stays as a card until
// closed and is announced once.
//
//   push(new PDFExtractPage(feedback, picker, back));

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/tool_run/tool_run.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class ElidedLabel;
class FilePicker;
class PageThumbnailTile;
class ToolPageFrame;

class PDFExtractPage : public QWidget {
    Q_OBJECT
public:
    struct Result {
        bool success = false;  // only for an extraction without warnings
        QString title;
        std::optional<QString> message;
        std::optional<QString> outputPath;  // only when a file was written
    };

    enum class QuickSelection { odd, even, first5, last5 };

    static constexpr int kThumbnailWidth = 150;

    PDFExtractPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                   QWidget* parent = nullptr);

    QCoro::Task<void> selectFile();
    QCoro::Task<void> loadFile(QString path);
    void clearFile();
    QCoro::Task<void> selectOutputPath();
    // Starts extracting the chosen pages; false when none can start (nothing chosen, a range
    // typed wrong, one running).
    bool startExtract() { return run_->start(); }

    // As if typed into the range field.
    void setRangeText(const QString& text);
    void togglePage(int pageNumber);
    void quickSelect(QuickSelection which);
    void toggleSelectAll();
    void clearOutputPath();
    void closeResult();

    // The folder of `path` with its name forced to a ".pdf" name ("extracted_pages.pdf" when blank).
    static QString normalizePdfOutputPath(const QString& path);

    std::optional<QString> selectedFile() const { return selectedFile_; }
    int pageCount() const { return pageCount_; }
    QList<int> selectedPages() const;  // ascending
    QString rangeText() const;
    std::optional<QString> rangeError() const { return pageRangeError_; }
    std::optional<QString> outputPath() const { return outputPath_; }
    const QList<QByteArray>& thumbnails() const { return thumbs_.images; }
    bool isLoadingThumbnails() const { return thumbs_.loading; }
    bool isExtracting() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    const std::optional<Result>& result() const { return result_; }
    bool canStart() const;

private:
    QCoro::Task<void> loadThumbnails(QString path, int generation);
    // The save dialog's answer as the page writes it, none when cancelled.
    QCoro::Task<std::optional<QString>> askOutputPath();
    std::optional<ToolRunJob<PdfResult>> prepareRun();
    void showEnd(const ToolRunState<PdfResult>& state);
    void parsePageRange(const QString& text);
    void updatePageRangeText();
    void selectionChanged();
    void rebuild();
    void refreshSelection();
    void updateThumbnailProgress();
    QWidget* buildLeftPanel();
    QWidget* buildFileInfoCard();
    QWidget* buildPagePreview();
    QWidget* buildResultCard();
    QWidget* buildRightPanel();
    QWidget* buildRangeCard();
    QWidget* buildQuickSelectCard();
    QWidget* buildOutputRow();
    QWidget* buildBottomBar();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ToolPageFrame* frame_ = nullptr;
    QVBoxLayout* leftHost_ = nullptr;
    QVBoxLayout* outputHost_ = nullptr;
    QPushButton* reselect_ = nullptr;
    QLineEdit* rangeField_ = nullptr;
    QLabel* rangeHelp_ = nullptr;
    ElidedLabel* rangeErrorLabel_ = nullptr;
    QList<QPushButton*> quickChips_;
    QLabel* summary_ = nullptr;
    ToolRun<PdfResult>* run_ = nullptr;
    // Rebuilt with the preview panel.
    QLabel* selectedChip_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QProgressBar* thumbnailBar_ = nullptr;
    QLabel* thumbnailLabel_ = nullptr;
    QList<PageThumbnailTile*> tiles_;

    int loadGeneration_ = 0;
    std::optional<QString> selectedFile_;
    std::optional<QString> fileName_;
    int pageCount_ = 0;
    PageThumbnails thumbs_;
    QSet<int> selectedPages_;
    std::optional<QString> pageRangeError_;
    std::optional<QString> outputPath_;
    std::optional<Result> result_;
};

}  // namespace tolvane
