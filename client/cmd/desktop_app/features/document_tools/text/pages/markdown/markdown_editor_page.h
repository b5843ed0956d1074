#pragma once

// The markdown editor: one document beside its live preview, opened from and saved to local
// files. Save writes its own file through a temporary file renamed over it; Save As never
// replaces a file. New and Open ask before they drop unsaved changes; only an edit makes the
// document unsaved, and a save counts only for the text it wrote. The preview is rendered on a
// worker once typing has paused for kPreviewDelayMs; a rendering of an older text is dropped.
//
//   auto* page = new MarkdownEditorPage(feedback, io, [this] { pop(); });

#include "core/async/timer.h"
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
class TextToolIo;

class MarkdownEditorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    static constexpr qint64 kPreviewDelayMs = 300;

    MarkdownEditorPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                       QWidget* parent = nullptr);

    std::optional<QString> currentFilePath() const { return currentFilePath_; }
    bool hasUnsavedChanges() const { return hasUnsavedChanges_; }
    bool isSaving() const { return isSaving_; }
    QString text() const;
    QString titleText() const;
    // True while the preview waits for typing to pause or is being rendered on the worker.
    bool previewPending() const { return previewTimer_.isActive() || rendersRunning_ > 0; }
    void setJobs(MarkdownEditorJobs jobs) { jobs_ = std::move(jobs); }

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
    void setEditorContent(const QString& text);
    void textChanged();
    void renderPreview();
    // Where a finished write leaves the document: the path it now belongs to, and saved only when
    // the text is still the one written.
    void settleWrite(const QString& path, const QString& written, quint64 documentGeneration);
    void refresh();
    // Runs `replaceDocument` at once when nothing is unsaved, else once the user has chosen to
    // discard the changes or they have been saved.
    void whenChangesSettled(std::function<void()> replaceDocument);
    void showUnsavedChangesDialog(std::function<void()> replaceDocument);
    void pickAndOpen();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    QPlainTextEdit* editor_ = nullptr;
    QTextBrowser* preview_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* unsavedMark_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* saveAs_ = nullptr;
    QBoxLayout* panes_ = nullptr;
    MarkdownEditorJobs jobs_ = MarkdownEditorJobs::standard();
    Timer previewTimer_;
    quint64 textRevision_ = 0;
    // Counts the page's replacements of the whole document (New, Open): a write that ends after
    // one belongs to a document no longer shown.
    quint64 documentGeneration_ = 0;
    int rendersRunning_ = 0;
    QString previewHtml_;
    std::optional<QString> currentFilePath_;
    bool hasUnsavedChanges_ = false;
    bool isSaving_ = false;
    bool isSettingContent_ = false;
};

}  // namespace tolvane
