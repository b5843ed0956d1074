#pragma once

// The page extraction page: one local PDF, its thumbnails, pages picked by tile, by quick
// selection or by typed ranges, written in ascending order into a new PDF by the local engine.
// A newer file (or a clear) wins over a file still being checked or drawn; an extraction is not
// tied to it and reports on whatever the page shows when it ends. The outcome stays as a card until
// closed and is announced once.
//
//   push(new PDFExtractPage(feedback, picker, back));

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

#include "core/widgets/tool_page/file_result_card.h"

namespace tolvane {

class OutputLocationRow;

class AppFeedbackNotifier;
class ElidedLabel;
class FilePicker;
class PageThumbnailTile;

class PDFExtractPage : public OneFileToolPage {
    Q_OBJECT
public:
    struct Result {
        bool success = false;  // only for an extraction without warnings
        QString title;
        std::optional<QString> message;
        std::optional<QString> outputPath;  // only when a file was written
    };

    enum class QuickSelection { odd, even, first5, last5 };

    PDFExtractPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                   QWidget* parent = nullptr);

    QCoro::Task<void> selectOutputPath();

    // As if typed into the range field.
    void setRangeText(const QString& text);
    void togglePage(int pageNumber);
    void quickSelect(QuickSelection which);
    void toggleSelectAll();
    void clearOutputPath();
    void closeResult();

    // The folder of `path` with its name forced to a ".pdf" name ("extracted_pages.pdf" when blank).
    static QString normalizePdfOutputPath(const QString& path);

    int pageCount() const { return pageCount_; }
    QList<int> selectedPages() const;  // ascending
    QString rangeText() const;
    std::optional<QString> rangeError() const { return pageRangeError_; }
    std::optional<QString> savePath() const { return outputPath_; }
    const QList<QByteArray>& thumbnails() const { return thumbs_.images; }
    bool isLoadingThumbnails() const { return thumbs_.loading; }
    // The outcome shown, worded in the language in force, until it is closed or the file changes.
    std::optional<Result> result() const;
    bool canStart() const;

private:
    OneFileTool tool(std::function<void()> onBack);
    void take(const QString& path);
    void forget();
    // The save dialog's answer as the page writes it, none when cancelled.
    QCoro::Task<std::optional<QString>> askOutputPath();
    std::optional<OneFileCall> call();
    void showEnd(const ToolRunState<OneFileReply>& state);
    void parsePageRange(const QString& text);
    void updatePageRangeText();
    void selectionChanged();
    // The preview panel of the state, made for it; the options from the frame on; what both
    // show, set in place.
    void build();
    void sync();
    void refreshSelection();
    QWidget* buildLeftPanel();
    QWidget* buildFileInfoCard();
    QWidget* buildPagePreview();
    FileResult resultOf(const Result& shown);
    QWidget* buildRightPanel();
    QWidget* buildRangeCard();
    QWidget* buildQuickSelectCard();
    OutputLocationRow* buildOutputRow();
    QWidget* buildBottomBar(ToolRunBase& run);

    QVBoxLayout* leftHost_ = nullptr;
    OutputLocationRow* outputRow_ = nullptr;
    QPushButton* reselect_ = nullptr;
    QLineEdit* rangeField_ = nullptr;
    QLabel* rangeHelp_ = nullptr;
    ElidedLabel* rangeErrorLabel_ = nullptr;
    QList<QPushButton*> quickChips_;
    QLabel* summary_ = nullptr;
    // Made with the preview panel of the chosen state.
    ElidedLabel* fileNameLine_ = nullptr;  // the file card's, while a file is chosen
    QLabel* pagesChip_ = nullptr;
    QLabel* selectedChip_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QWidget* grid_ = nullptr;
    ToolResultCard* resultCard_ = nullptr;
    QList<PageThumbnailTile*> tiles_;

    // What the check found of each file asked for, taken with the file.
    std::shared_ptr<PdfChecks> checked_ = std::make_shared<PdfChecks>();
    std::optional<QString> fileName_;
    int pageCount_ = 0;
    PageThumbnails thumbs_;
    QSet<int> selectedPages_;
    std::optional<QString> pageRangeError_;
    std::optional<QString> outputPath_;
    // What the card shows: the last extraction's end, or a start refused for its typed range.
    struct Shown {
        std::optional<ToolRunState<OneFileReply>> end;
        std::optional<QString> refusedRange;  // the range's error, as worded then
    };
    std::optional<Shown> shown_;
};

}  // namespace tolvane
