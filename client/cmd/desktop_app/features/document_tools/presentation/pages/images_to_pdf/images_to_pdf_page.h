#pragma once

// The images-to-PDF page: PNG and JPEG images collected by picker or drop, put in order and
// written one per page into a new PDF by the local engine, in a folder asked for once. Only a
// notification tells the outcome; the list, name and settings stay for another run. Images added
// are taken at once; their cards join the list a share a turn, so a folder of thousands fills in
// while the page answers.
//
//   push(new ImagesToPdfPage(feedback, picker, back));

#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_rules.h"
#include "features/document_tools/presentation/pages/common/pdf_into_folder_run.h"
#include "features/document_tools/services/pdf/pdf_models.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_card.h"
#include "core/async/once_per_turn.h"
#include "core/widgets/tool_page/card_list_keeper.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class AppSwitch;
class FilePicker;
class OutputLocationRow;
class ReorderableCardList;
class ToolPageFrame;
class WidthForm;

class ImagesToPdfPage : public QWidget {
    Q_OBJECT
public:
    ImagesToPdfPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                    std::function<void()> onBack, QWidget* parent = nullptr);

    QCoro::Task<void> selectFiles();
    // Keeps existing PNG/JPEG files in order (the same path again is one more page) and warns once
    // about the rest.
    void addFiles(const QStringList& paths);
    void removeFile(int index);
    void clearFiles();
    void onReorder(int from, int to);
    QCoro::Task<void> selectOutputDirectory();
    void clearOutputDirectory();
    // Starts writing the PDF; false when none can start (no images, one running).
    bool startConvert() { return run_->start(); }
    void setPageSize(PdfImagePageSize size);
    void setFitToPage(bool fit);
    void setOutputName(const QString& name);

    QString totalSizeFormatted() const;
    const QList<ImageFile>& images() const { return images_; }
    std::optional<QString> outputDirectory() const { return outputDirectory_; }
    bool isConverting() const { return run_->status().isBusy(); }
    const ToolRunBase& run() const { return *run_; }
    PdfImagePageSize pageSize() const { return pageSize_; }
    bool fitToPage() const { return fitToPage_; }

private:
    std::optional<ToolRunJob<PdfWritten>> prepareRun();
    // Sets what follows the list in place: the state shown, the cards and their order, the totals.
    void showImages();
    // The next share of the images without a card yet joins the list, the rest on later turns.
    void showNextCards();
    void showTotals();
    void showOutputDirectory();
    void buildFrame();
    QWidget* buildEmptyState();
    QWidget* buildFileListPanel();
    QWidget* buildSettingsPanel();
    QWidget* buildStatistics();
    QWidget* buildOutputDirectorySelector();
    QWidget* buildBottomBar();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    std::function<void()> onBack_;
    ToolPageFrame* frame_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QWidget* work_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QToolButton* clear_ = nullptr;
    QLabel* imageCount_ = nullptr;
    ReorderableCardList* list_ = nullptr;
    QLineEdit* outputName_ = nullptr;
    OutputLocationRow* folderRow_ = nullptr;
    QComboBox* pageSizes_ = nullptr;
    AppSwitch* fit_ = nullptr;
    QLabel* countValue_ = nullptr;
    QLabel* sizeValue_ = nullptr;
    QLabel* pagesValue_ = nullptr;
    // Compact below 600 (0) or wide (1); the views built once take it in place.
    WidthForm* form_ = nullptr;

    QList<ImageFile> images_;
    // One card a listed image, kept by its path while the image stays listed: the first `carded_`
    // of them have theirs, the others get theirs a share a turn.
    std::unique_ptr<CardListKeeper<ImageFile, ImagesToPdfCard>> cards_;
    int carded_ = 0;
    OncePerTurn moreCards_{this, [this] { showNextCards(); }};
    ToolRun<PdfWritten>* run_ = nullptr;
    std::optional<QString> outputDirectory_;
    PdfImagePageSize pageSize_ = PdfImagePageSize::a4;
    bool fitToPage_ = true;
};

}  // namespace tolvane
