#pragma once

// The markdown editor: one document beside its live preview, opened from and saved to local
// files. Save writes its own file through a temporary file renamed over it; Save As never
// replaces a file. New, Open and leaving the page (its back, a route elsewhere, the window's
// close) ask before they drop unsaved changes; only an edit makes the document unsaved, and a
// save counts only for the text it wrote; Save chosen in that question while a save runs waits
// for it. Saving and taking a long text into the editor are runs of the page (tool_run.h): a
// save still writing when New or Open replaces the document is cancelled, and so its end leaves
// the document shown alone. The preview is rendered, and its document made, on a worker
// once typing has paused for kPreviewDelayMs and whenever the theme changes; the newest rendering
// wins. A document longer than kPreviewMaxCharacters is previewed by its first whole lines within
// that bound, with a line saying so: the view lays out what it shows on the UI thread. Its
// pictures are read on workers, bounded in number and size (markdown_preview_pictures.h).
//
//   auto* page = new MarkdownEditorPage(feedback, io, [this] { pop(); });

#include "core/async/timer.h"
#include "core/tool_run/tool_run.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_jobs.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTextBrowser;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class MarkdownPreviewDocument;
class MarkdownPreviewPictures;
class ResponsiveDialog;
class TextToolIo;

class MarkdownEditorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    static constexpr qint64 kPreviewDelayMs = 300;
    // The most of the document the preview shows. The text view lays out a whole document again
    // when it takes it, in steps of up to 200,000 characters; this bound keeps that, the swap and
    // the old document's deletion each well under 100 ms on the UI thread (bench/markdown_preview).
    static constexpr int kPreviewMaxCharacters = 256 * 1024;

    MarkdownEditorPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                       QWidget* parent = nullptr);

    std::optional<QString> currentFilePath() const { return currentFilePath_; }
    bool hasUnsavedChanges() const { return hasUnsavedChanges_; }
    bool isSaving() const { return saving_->status().isBusy(); }
    QString text() const;
    QString titleText() const;
    // True while the preview waits for typing to pause or is being rendered on the worker.
    bool previewPending() const { return previewTimer_.isActive() || rendering_->status().isBusy(); }
    // Texts longer than this go into the editor a part of whole lines this long at a time, one
    // part per turn of the event loop: the editor makes its lines on the UI thread as it takes
    // them (taking 8 MB at once held it for a second), and it is read-only and cannot be saved
    // until it is all in. A part costs more the longer the document already is, and the loop
    // often runs two parts between other events: at the end of the largest file a part of 128 Ki
    // characters held it for 13 ms, one of this size for 4 ms (bench/markdown_preview).
    static constexpr int kLoadStepCharacters = 32 * 1024;
    bool isLoading() const { return loading_->status().isBusy(); }
    // The line under the preview's header that says it shows only the start; hidden otherwise.
    QLabel* previewNotice() const { return previewNotice_; }
    void setJobs(MarkdownEditorJobs jobs);
    // True while pictures of the preview are queued or being read.
    bool picturesPending() const;

    void newFile();
    void openFile();
    QCoro::Task<> saveFile();
    QCoro::Task<> saveAs();

    // ".md" appended unless the last segment already ends in .md or .markdown (any case).
    static QString normalizeMarkdownPath(const QString& path);
    static QString sampleDocument();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the preview shows of the editor's text.
    struct PreviewSource {
        QString markdown;
        int linesShown = 0;
        int lines = 0;
        bool cut = false;
    };
    void setEditorContent(const QString& text);
    // Where the part of `text` that starts at `from` ends: just after a line feed (a "\r\n" is never
    // cut in two), or, inside a line longer than a part, never between the halves of a pair.
    static qsizetype loadStepEnd(const QString& text, qsizetype from);
    // The part of a long text not yet in the editor, taken by the next start of loading_.
    struct RestToLoad {
        QString text;
        qsizetype from = 0;
    };
    // What a save wrote: where, and which text.
    struct Written {
        QString path;
        QString text;
    };
    std::optional<ToolRunJob<bool>> loadJob();
    std::optional<ToolRunJob<Written>> saveJob();
    void saveEnded(const ToolRunState<Written>& state);
    // Starts a save, of the document's own file or as a new file, and ends once it has.
    QCoro::Task<> save(bool asNewFile);
    void finishSettingContent();
    void textChanged();
    // What a rendering made: the preview's document, taken once by the view, and what it shows.
    struct Rendered {
        std::shared_ptr<std::unique_ptr<MarkdownPreviewDocument>> document;
        PreviewSource source;
    };
    PreviewSource previewSource() const;
    ToolRunJob<Rendered> renderJob();
    MarkdownPreviewLook previewLook() const;
    void renderPreview();
    void showPreview(std::unique_ptr<MarkdownPreviewDocument> document, const PreviewSource& source);
    // Where a finished write leaves the document: the path it now belongs to, and saved only when
    // the text is still the one written.
    void settleWrite(const QString& path, const QString& written);
    void refresh();
    // Runs `replaceDocument` at once when nothing is unsaved, else once the user has chosen to
    // discard the changes or they have been saved.
    void whenChangesSettled(std::function<void()> replaceDocument);
    // True at once when nothing is unsaved; else asks, and is true once the changes are discarded
    // or saved, false when the user keeps them (Cancel, Escape, a save that did not happen).
    QCoro::Task<bool> settleChanges();
    ResponsiveDialog* showUnsavedChangesDialog();
    static QCoro::Task<bool> saveToSettle(QPointer<MarkdownEditorPage> self);
    void pickAndOpen();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    QPlainTextEdit* editor_ = nullptr;
    QTextBrowser* preview_ = nullptr;
    MarkdownPreviewPictures* pictures_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* unsavedMark_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QLabel* previewNotice_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* saveAs_ = nullptr;
    QBoxLayout* panes_ = nullptr;
    MarkdownEditorJobs jobs_ = MarkdownEditorJobs::standard();
    Timer previewTimer_;
    // A newer rendering abandons the one still going, so only the newest one is shown.
    ToolRun<Rendered>* rendering_ = nullptr;
    // The look of the newest rendering started.
    MarkdownPreviewLook renderedLook_;
    // Its cancel, when New or Open replaces the document, lets the write end unseen by the page.
    ToolRun<Written>* saving_ = nullptr;
    // What the next start of saving_ writes: a new file (Save as), else the document's own.
    bool savingAsNewFile_ = false;
    // A newer document abandons the load of the one before.
    ToolRun<bool>* loading_ = nullptr;
    std::optional<RestToLoad> restToLoad_;
    std::optional<QString> currentFilePath_;
    bool hasUnsavedChanges_ = false;
    bool isSettingContent_ = false;
};

}  // namespace tolvane
