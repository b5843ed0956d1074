#pragma once

// The PDF split page: one local PDF, its page thumbnails, and a split by page count, by typed
// ranges or into single pages, run by the local engine into a chosen folder. A newer file (or a
// clear) wins over one still being checked or drawn; a split's outcome stays as a card until
// closed and is announced once.
//
//   push(new PDFSplitPage(feedback, picker, back));

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_rules.h"
#include "features/document_tools/services/pdf/pdf_models.h"

#include "core/tool_pages/one_file_tool_page.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

#include "core/widgets/tool_page/file_result_card.h"

#include <utility>

namespace tolvane {

class ElidedLabel;
class OutputLocationRow;
class PageThumbnailTile;

class AppFeedbackNotifier;
class FilePicker;

class PDFSplitPage : public OneFileToolPage {
    Q_OBJECT
public:
    struct Result {
        bool success = false;
        QString title;
        QString message;
        std::optional<QString> outputPath;
        std::optional<QString> outputDir;
    };

    PDFSplitPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                 QWidget* parent = nullptr);

    // A folder as the tools name where they write: the whole path, since its last name alone
    // ("split") does not tell one folder from another.
    static QString shownFolder(const QString& folder);

    QCoro::Task<void> selectOutputFolder();

    int calculateOutputFileCount() const;
    // The marked pages ascending; every page when none is marked.
    QList<int> selectedPages() const;
    void togglePage(int pageNumber);

    void setSplitMode(SplitMode mode);
    void setPagesPerFile(int pages);
    void setRangeText(const QString& text);

    int pageCount() const { return pageCount_; }
    const QList<QByteArray>& thumbnails() const { return thumbs_.images; }
    bool isLoadingThumbnails() const { return thumbs_.loading; }
    // The outcome of the last split, worded in the language in force, until it is closed or the
    // file changes.
    std::optional<Result> result() const;
    // The folder the split writes into, chosen here or when a start asked; kept across files.
    std::optional<QString> saveFolder() const { return outputDir_; }

private:
    OneFileTool tool(std::function<void()> onBack);
    void take(const QString& path);
    void forget();
    std::optional<OneFileCall> call();
    // The options, made at the first build; the preview panel, made for each state; what both
    // show, set in place.
    void build();
    void sync();
    QWidget* buildLeftPanel();
    QWidget* buildFileInfoCard();
    QWidget* buildPagePreview();
    FileResult resultOf(const Result& shown);
    QWidget* buildRightPanel();
    QWidget* buildModeOption(SplitMode mode, const QString& glyph, const QString& title, const QString& description);
    QWidget* buildRangeInput();
    QWidget* buildPagesInput();
    QWidget* buildOutputSettings();
    void showOptions();
    void showEstimate();
    // The outcome of an ended run as the page shows and announces it.
    void showEnd(const ToolRunState<OneFileReply>& state);

    QVBoxLayout* leftHost_ = nullptr;
    QVBoxLayout* rightHost_ = nullptr;
    QPushButton* reselect_ = nullptr;
    QPushButton* start_ = nullptr;

    // What the check found of each file asked for.
    std::shared_ptr<PdfChecks> checked_ = std::make_shared<PdfChecks>();
    std::optional<QString> fileName_;
    std::optional<qint64> fileSize_;
    int pageCount_ = 0;
    PageThumbnails thumbs_;
    SplitMode splitMode_ = SplitMode::byPageCount;
    int pagesPerFile_ = 1;
    QString rangeText_;
    QSet<int> selectedPages_;
    std::optional<QString> outputDir_;
    std::optional<ToolRunState<OneFileReply>> end_;  // the end the card shows

    struct ModeOption {
        SplitMode mode;
        QPushButton* option;
        QLabel* check;
        std::function<void()> look;
    };
    struct Options {
        QWidget* modes = nullptr;
        QList<ModeOption> modeOptions;
        QWidget* range = nullptr;
        QWidget* pages = nullptr;
        QList<std::pair<QPushButton*, std::function<void()>>> pageLooks;
        QLabel* names = nullptr;
        OutputLocationRow* folder = nullptr;
        QLabel* estimate = nullptr;
    } options_;
    // The preview panel's, of the chosen state.
    struct Left {
        ElidedLabel* fileName = nullptr;
        QLabel* pages = nullptr;
        QLabel* size = nullptr;
        QWidget* grid = nullptr;
        QList<PageThumbnailTile*> tiles;
        ToolResultCard* result = nullptr;
    } left_;
};

}  // namespace tolvane
