#pragma once

// The PDF merge page: PDF files collected by picking or dropping, put in order by dragging, each
// with its own page selection, merged by the local engine into one new PDF whose name the user
// types. The merge never overwrites: a clashing name is written with "_1", "_2" …
// Files added are checked a few at a time and listed in the order they were given, each as soon
// as it and those before it are checked, so a folder of thousands fills in while the page answers.
//
//   push(new PDFMergePage(feedback, picker, back));

#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_rules.h"
#include "features/document_tools/presentation/pages/common/pdf_into_folder_run.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_file_card.h"
#include "core/async/once_per_turn.h"
#include "core/widgets/tool_page/card_list_keeper.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

class AppFeedbackNotifier;
class FilePicker;
class OutputLocationRow;
class ProviderContainer;
class SearchPromotionRegion;
class ToolPageFrame;

class PDFMergePage : public QWidget {
    Q_OBJECT
public:
    // With a `scope` the page carries the sponsored-promotion region and its settings button.
    PDFMergePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                 ProviderContainer* scope = nullptr, QWidget* parent = nullptr);

    SearchPromotionRegion* promotionRegion() const { return promotion_; }

    QCoro::Task<void> selectFiles();
    QCoro::Task<void> addFilesFromPaths(QStringList paths);
    void removeFile(int index);
    void clearFiles();
    void onReorder(int from, int to);
    // Applies a dialog's text: false (and nothing changes) when the text is no valid selection.
    bool applyPageRange(int index, const QString& text);
    void openPageRangeDialog(int index);
    QCoro::Task<void> selectOutputDirectory();
    // Starts merging the list; false when none can start (no files, one running).
    bool startMerge() { return run_->start(); }

    const QList<PDFFile>& files() const { return files_; }
    int totalPages() const;
    QString totalSizeFormatted() const;
    bool isProcessing() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    std::optional<QString> outputDirectory() const { return outputDirectory_; }
    QLineEdit* outputNameField() const { return outputName_; }

private:
    std::optional<ToolRunJob<PdfWritten>> prepareRun();
    SearchPromotionRegion* promotion_ = nullptr;
    // Each path the check takes goes at the end of the list; the others are named in one warning.
    QCoro::Task<void> addFiles(QStringList paths);
    // Sets what follows the list in place: the state shown, the cards and their order, the totals.
    void showFiles();
    // The files checked since the list was last shown join it at its end, their cards with them.
    void takeArrivedFiles();
    void showTotals();
    void showOutputDirectory();
    QWidget* buildEmptyState();
    QWidget* buildFileList();
    QWidget* buildSettings();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    ToolPageFrame* frame_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QWidget* fileList_ = nullptr;
    QWidget* settingsPanel_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLineEdit* outputName_ = nullptr;
    QLabel* fileCount_ = nullptr;
    OutputLocationRow* folderRow_ = nullptr;
    QLabel* outputPages_ = nullptr;
    QLabel* totalSize_ = nullptr;
    QLabel* estimatedSize_ = nullptr;

    QList<PDFFile> files_;
    // Checked, not listed yet: they join the list once a turn of the event loop.
    QList<PDFFile> arrived_;
    OncePerTurn settleArrived_{this, [this] { takeArrivedFiles(); }};
    // One card a listed file, kept by its path while the file stays listed.
    std::unique_ptr<CardListKeeper<PDFFile, PdfMergeFileCard>> cards_;
    ToolRun<PdfWritten>* run_ = nullptr;
    std::optional<QString> outputDirectory_;
};

}  // namespace tolvane
