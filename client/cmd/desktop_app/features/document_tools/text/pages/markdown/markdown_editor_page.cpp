#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"

#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_open.h"
#include "features/document_tools/text/pages/common/text_tool_save_texts.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_pictures.h"

#include "core/async/clock.h"
#include "core/async/event_loop_turn.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/state/next_change.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/router/leave_guard.h"
#include "core/widgets/dialogs/dialog_answer.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>

namespace tolvane {

namespace {

constexpr double kPreviewMargin = 16;

constexpr char kSample[] = R"md(# Markdown Editor

Welcome to Markdown Editor!

## Features

- Live preview
- Syntax highlighting
- Open and save files
- Export support

## Code Example

```dart
void main() {
  print('Hello, Markdown!');
}
```

## Table Example

| Name | Type | Description |
|------|------|-------------|
| Title | Text | Document title |
| Content | Text | Document content |

## Quote

> This is a quote.
> Markdown makes writing simple.

## Task List

- [x] Editing complete
- [x] Preview complete
- [ ] Add more features

---

*Start writing your document!*
)md";

QWidget* paneHeader(const QString& glyph, ColorFn colour, const QString& title, QLabel* trailing)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("md_pane_header"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = rowLayout(header, {12, 8, 12, 8});
    row->addWidget(glyphLabel(glyph, 18, std::move(colour)));
    row->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    if (trailing) {
        row->addWidget(trailing);
    }
    watchTheme(header, [header] {
        const ColorScheme& scheme = themeOf(header).colorScheme;
        header->setStyleSheet(QStringLiteral("QWidget#md_pane_header { background: %1; border-bottom: 1px solid %2; }")
                                  .arg(scheme.surfaceContainerLow.name(), scheme.outlineVariant.name()));
    });
    return header;
}

QString previewStyle(const ThemeData& theme)
{
    const ColorScheme& s = theme.colorScheme;
    QColor quote = s.primaryContainer;
    quote.setAlphaF(0.3);
    return QStringLiteral("h1, h2, h3, h4, h5, h6 { color: %1; font-weight: bold; }"
                          "p { line-height: 160%; }"
                          // Without a colour of its own a link takes the application's link blue,
                          // which the dark surface hardly shows.
                          "a { color: %2; }"
                          "code { font-family: 'DejaVu Sans Mono'; color: %2; background: %3; }"
                          "pre { background: %3; }"
                          "blockquote { background: %4; border-left: 4px solid %2; }"
                          "th { font-weight: bold; }"
                          "table { border-color: %5; }")
        .arg(s.onSurface.name(), s.primary.name(), s.surfaceContainerHighest.name(), quote.name(QColor::HexArgb),
             s.outlineVariant.name());
}

QStringList markdownOnly()
{
    return {QStringLiteral("md")};
}

QStringList openableExtensions()
{
    return {QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("txt")};
}

// Ends once `run` is not busy, or gone with its page, and after it has told its page of its end.
QCoro::Task<> untilOver(QPointer<ToolRunBase> run)
{
    if (!run || !run->status().isBusy()) {
        co_return;
    }
    while (run && run->status().isBusy()) {
        co_await nextChange(run.data());
    }
    // A change resumes from inside the run's own signal, which comes before its end is told.
    co_await nextEventLoopTurn();
}

// Puts the rest of a long text into `document` one part per turn of the event loop; false when
// the load was abandoned on the way (another document, or the page gone).
QCoro::Task<bool> loadRest(QPointer<QTextDocument> document, QString text, qsizetype from,
                           std::function<qsizetype(const QString&, qsizetype)> stepEnd, ToolRunContext run)
{
    while (from < text.size()) {
        co_await nextEventLoopTurn();
        // A live run means a live page and so its editor's document.
        if (run.isCancelRequested() || !document) {
            co_return false;
        }
        const qsizetype end = stepEnd(text, from);
        QTextCursor cursor(document.data());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(from, end - from));
        from = end;
    }
    co_return true;
}

}  // namespace

MarkdownEditorPage::MarkdownEditorPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                                       std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io))
{
    rendering_ = new ToolRun<Rendered>({.cancel = ToolRunCancel::abandon,
                                        .prepare = [this] { return std::optional(renderJob()); },
                                        .onEnd =
                                            [this](const ToolRunState<Rendered>& state) {
                                                if (state.status.phase == ToolRunPhase::done) {
                                                    showPreview(std::move(*state.result->document), state.result->source);
                                                }
                                            }},
                                       this);
    // The bar's title is the document's: refresh() names it.
    auto* frame = fillTextToolPage(this, QStringLiteral("markdown_editor_page"), QString(), std::move(onBack));
    ToolPageAppBar* bar = frame->appBar();
    title_ = bar->title();
    title_->setObjectName(QStringLiteral("md_editor_title"));
    unsavedMark_ = themedLabel(QStringLiteral("*"), styleLook(&TextTheme::titleLarge, [](const ThemeData& t) { return t.colorScheme.error; }, 1.0, 700),
                               QStringLiteral("md_editor_unsaved"));
    bar->addTitleTrailing(unsavedMark_);
    auto* newButton = appIconButton(IconButtonVariant::standard, QStringLiteral("note_add"),
                                    t("document_tools.new_file", "New"), QStringLiteral("md_editor_new"));
    connect(newButton, &QToolButton::clicked, this, [this] { newFile(); });
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
                               t("document_tools.open_file", "Open file"), QStringLiteral("md_editor_open"));
    connect(open, &QToolButton::clicked, this, [this] { openFile(); });
    save_ = appIconButton(IconButtonVariant::standard, QStringLiteral("save"), t("document_tools.save", "Save"),
                          QStringLiteral("md_editor_save"));
    connect(save_, &QToolButton::clicked, this, [this] { saveFile(); });
    saveAs_ = appIconButton(IconButtonVariant::standard, QStringLiteral("save_as"),
                            t("document_tools.save_as", "Save as"), QStringLiteral("md_editor_save_as"));
    connect(saveAs_, &QToolButton::clicked, this, [this] { saveAs(); });
    for (QToolButton* action : {newButton, open, save_, saveAs_}) {
        bar->addAction(action);
    }

    auto* panesHost = new QWidget;
    panes_ = boxLayout(QBoxLayout::LeftToRight, panesHost, {0, 0, 0, 0}, 1);
    auto* editorPane = new QWidget;
    auto* editorColumn = columnLayout(editorPane, {0, 0, 0, 0}, 0);
    lineCount_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("md_editor_line_count"));
    const QString editorTitle = t("document_tools.editor", "Editor");
    editorColumn->addWidget(paneHeader(QStringLiteral("code"), [](const ThemeData& t) { return t.colorScheme.primary; },
                                       editorTitle, lineCount_));
    editor_ = textToolEditor(QStringLiteral("md_editor_input"), editorTitle,
                             t("document_tools.markdown_hint", "Enter Markdown content here..."), 11, false);
    editor_->document()->setDocumentMargin(12);
    editorColumn->addWidget(editor_, 1);
    auto* previewPane = new QWidget;
    auto* previewColumn = columnLayout(previewPane, {0, 0, 0, 0}, 0);
    const QString previewTitle = t("document_tools.preview", "Preview");
    previewColumn->addWidget(paneHeader(QStringLiteral("preview"), [](const ThemeData& t) { return t.colorScheme.secondary; },
                                        previewTitle, nullptr));
    preview_ = new QTextBrowser;
    preview_->setObjectName(QStringLiteral("md_editor_preview"));
    preview_->setAccessibleName(previewTitle);
    preview_->setOpenLinks(false);
    preview_->setOpenExternalLinks(false);
    preview_->setFrameShape(QFrame::NoFrame);
    preview_->document()->setDocumentMargin(kPreviewMargin);
    pictures_ = new MarkdownPreviewPictures(jobs_.readPicture, preview_);
    // The style sheet applies when the HTML is set: a new look makes the preview again, off the UI
    // thread like any rendering. A polish or a style event that changes nothing renders nothing.
    watchTheme(preview_, this, [this] {
        // The view's own ground and text, as the editor beside it has them: the window's palette
        // would leave it white under a dark theme.
        const ColorScheme& scheme = themeOf(preview_).colorScheme;
        preview_->setStyleSheet(QStringLiteral("QTextBrowser { background: %1; color: %2; border: none; }")
                                    .arg(scheme.surface.name(), scheme.onSurface.name()));
        const MarkdownPreviewLook look = previewLook();
        if (look.styleSheet != renderedLook_.styleSheet || look.font != renderedLook_.font) {
            renderPreview();
        }
    });
    previewNotice_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                 QStringLiteral("md_editor_preview_notice"));
    previewNotice_->setContentsMargins(16, 6, 16, 6);
    previewNotice_->hide();
    previewColumn->addWidget(previewNotice_);
    previewColumn->addWidget(preview_, 1);
    panes_->addWidget(editorPane, 1);
    panes_->addWidget(previewPane, 1);
    frame->setBody(panesHost);

    saving_ = new ToolRun<Written>({.cancel = ToolRunCancel::cooperative,
                                    .prepare = [this] { return saveJob(); },
                                    .thrownText = textToolSaveFailedText,
                                    .onEnd = [this](const ToolRunState<Written>& state) { saveEnded(state); }},
                                   this);
    loading_ = new ToolRun<bool>({.cancel = ToolRunCancel::abandon,
                                  .prepare = [this] { return loadJob(); },
                                  .onEnd =
                                      [this](const ToolRunState<bool>& state) {
                                          if (state.status.phase == ToolRunPhase::done && *state.result) {
                                              finishSettingContent();
                                          }
                                      }},
                                 this);
    // Save and Save as are drawn by the phase of both runs: held while either goes.
    for (ToolRunBase* run : {static_cast<ToolRunBase*>(saving_), static_cast<ToolRunBase*>(loading_)}) {
        redrawOnRunPhase(*run, this, [this] { refresh(); });
    }
    // Only an edit makes the document unsaved; moving the cursor changes nothing.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    setEditorContent(sampleDocument());
    // Leaving asks as New and Open do.
    new LeaveGuard(this, [this] { return hasUnsavedChanges_; }, [this] { return settleChanges(); });
}

QString MarkdownEditorPage::sampleDocument()
{
    return t("document_tools.markdown_default_content", kSample);
}

QString MarkdownEditorPage::text() const
{
    return textToolEditorText(editor_);
}

QString MarkdownEditorPage::titleText() const
{
    return title_->text();
}

void MarkdownEditorPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    panes_->setDirection(event->size().width() >= kWideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void MarkdownEditorPage::setEditorContent(const QString& text)
{
    // The file a save still writing holds the document before this one.
    saving_->cancel();
    loading_->cancel();
    isSettingContent_ = true;
    const qsizetype first = loadStepEnd(text, 0);
    if (first >= text.size()) {
        editor_->setPlainText(text);
        finishSettingContent();
        return;
    }
    editor_->setReadOnly(true);
    editor_->document()->setUndoRedoEnabled(false);
    editor_->setPlainText(text.left(first));
    restToLoad_ = RestToLoad{text, first};
    loading_->start();
    refresh();
}

std::optional<ToolRunJob<bool>> MarkdownEditorPage::loadJob()
{
    const std::optional<RestToLoad> rest = std::exchange(restToLoad_, std::nullopt);
    if (!rest) {
        return std::nullopt;
    }
    return ToolRunJob<bool>{.work = [document = QPointer<QTextDocument>(editor_->document()), rest = *rest](ToolRunContext run) {
        return loadRest(document, rest.text, rest.from, &MarkdownEditorPage::loadStepEnd, run);
    }};
}

qsizetype MarkdownEditorPage::loadStepEnd(const QString& text, qsizetype from)
{
    const qsizetype limit = from + kLoadStepCharacters;
    if (limit >= text.size()) {
        return text.size();
    }
    const qsizetype feed = text.lastIndexOf(QLatin1Char('\n'), limit - 1);
    if (feed >= from) {
        return feed + 1;
    }
    const QChar last = text.at(limit - 1);
    return last.isHighSurrogate() || last == QLatin1Char('\r') ? limit - 1 : limit;
}

void MarkdownEditorPage::finishSettingContent()
{
    editor_->setReadOnly(false);
    editor_->document()->setUndoRedoEnabled(true);
    isSettingContent_ = false;
    hasUnsavedChanges_ = false;
    refresh();
    // A whole new document has no typing to wait for.
    previewTimer_.cancel();
    renderPreview();
}

void MarkdownEditorPage::textChanged()
{
    if (isSettingContent_) {
        // The page's own replacement is no edit; the preview follows once it is all in.
        return;
    }
    hasUnsavedChanges_ = true;
    // Restarted by every keystroke: a long document is rendered once typing pauses, not per key.
    previewTimer_ = clock().singleShot(kPreviewDelayMs, this, [this] { renderPreview(); });
    refresh();
}

MarkdownEditorPage::PreviewSource MarkdownEditorPage::previewSource() const
{
    // Read through a cursor: only the part shown is copied, whatever the document's length.
    QTextDocument* document = editor_->document();
    PreviewSource source;
    source.lines = document->blockCount();
    source.linesShown = source.lines;
    const int length = document->characterCount() - 1;  // without the closing separator
    int end = length;
    if (length > kPreviewMaxCharacters) {
        source.cut = true;
        end = kPreviewMaxCharacters;
        // Whole lines, unless the first one alone is longer than the bound. The line holding the
        // bound's position fits when that position is the line's end.
        const QTextBlock reached = document->findBlock(end);
        if (reached.position() + reached.length() - 1 == end) {
            source.linesShown = reached.blockNumber() + 1;
        } else if (reached.position() > 0) {
            end = reached.position() - 1;
            source.linesShown = reached.blockNumber();
        } else {
            source.linesShown = 1;
        }
    }
    QTextCursor cursor(document);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    source.markdown = cursor.selectedText();
    source.markdown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return source;
}

MarkdownPreviewLook MarkdownEditorPage::previewLook() const
{
    const ColorScheme& scheme = themeOf(preview_).colorScheme;
    return {previewStyle(themeOf(preview_)), preview_->font(), kPreviewMargin, scheme.surfaceContainerHighest,
            scheme.outlineVariant};
}

void MarkdownEditorPage::setJobs(MarkdownEditorJobs jobs)
{
    jobs_ = std::move(jobs);
    pictures_->setRead(jobs_.readPicture);
}

bool MarkdownEditorPage::picturesPending() const
{
    return pictures_->busy();
}

void MarkdownEditorPage::renderPreview()
{
    renderedLook_ = previewLook();
    rendering_->cancel();
    rendering_->start();
}

ToolRunJob<MarkdownEditorPage::Rendered> MarkdownEditorPage::renderJob()
{
    // The document is made whole on the worker and handed to the UI thread; the view only takes it.
    return {.work = [render = jobs_.render, build = jobs_.buildPreview, source = previewSource(), look = renderedLook_,
                     home = QThread::currentThread()](ToolRunContext) {
        return runOnWorker([render, build, source, look, home] {
            std::unique_ptr<MarkdownPreviewDocument> document = build(render(source.markdown), look);
            document->moveToThread(home);
            return Rendered{std::make_shared<std::unique_ptr<MarkdownPreviewDocument>>(std::move(document)), source};
        });
    }};
}

void MarkdownEditorPage::showPreview(std::unique_ptr<MarkdownPreviewDocument> document, const PreviewSource& source)
{
    const int scrolled = preview_->verticalScrollBar()->value();
    QTextDocument* shown = preview_->document();
    // Before the view takes it: its first layout asks for the pictures. Relative names are of the
    // document's own folder; a new document has none.
    const QString folder = currentFilePath_ ? QFileInfo(*currentFilePath_).absolutePath() : QString();
    const int width = std::max(1, preview_->viewport()->width() - 2 * int(kPreviewMargin));
    pictures_->show(document.get(), folder, width);
    document->showPicturesFrom(pictures_);
    // The view deletes only the document it made itself; one of ours goes on a later turn, apart
    // from the work of taking the new one.
    const bool shownIsOurs = shown->parent() == preview_;
    document->setParent(preview_);
    preview_->setDocument(document.release());
    if (shownIsOurs) {
        shown->deleteLater();
    }
    preview_->verticalScrollBar()->setValue(scrolled);
    previewNotice_->setVisible(source.cut);
    if (source.cut) {
        previewNotice_->setText(t("document_tools.preview_shows_start",
                                  "The document is long: the preview shows lines 1 to {shown} of {total}.",
                                  {{QStringLiteral("shown"), source.linesShown}, {QStringLiteral("total"), source.lines}}));
    }
}

void MarkdownEditorPage::refresh()
{
    title_->setText(currentFilePath_ ? textToolFileName(*currentFilePath_) : t("document_tools.new_document", "New document"));
    unsavedMark_->setVisible(hasUnsavedChanges_);
    // One line per line feed and one more: the document's blocks, counted without reading the text.
    lineCount_->setText(t("document_tools.line_count_display", "{count} lines",
                          {{QStringLiteral("count"), editor_->document()->blockCount()}}));
    save_->setEnabled(!isSaving() && !isLoading());
    saveAs_->setEnabled(!isSaving() && !isLoading());
}

void MarkdownEditorPage::settleWrite(const QString& path, const QString& written)
{
    currentFilePath_ = path;
    // What was typed while the write ran is not in the file and stays unsaved.
    if (textToolEditorText(editor_) == written) {
        hasUnsavedChanges_ = false;
    }
}

QString MarkdownEditorPage::normalizeMarkdownPath(const QString& path)
{
    const QString segment = textToolFileName(path);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? segment.mid(dot).toLower() : QString();
    if (extension == QLatin1String(".md") || extension == QLatin1String(".markdown")) {
        return path;
    }
    return path + QStringLiteral(".md");
}

void MarkdownEditorPage::newFile()
{
    QPointer<MarkdownEditorPage> self(this);
    whenChangesSettled([self] {
        if (self) {
            self->currentFilePath_.reset();
            self->setEditorContent(sampleDocument());
        }
    });
}

void MarkdownEditorPage::whenChangesSettled(std::function<void()> replaceDocument)
{
    if (!hasUnsavedChanges_) {
        replaceDocument();
        return;
    }
    launchGuarded(this, settleChanges(), [replaceDocument = std::move(replaceDocument)](bool settled) {
        if (settled) {
            replaceDocument();
        }
    });
}

QCoro::Task<bool> MarkdownEditorPage::settleChanges()
{
    if (!hasUnsavedChanges_) {
        co_return true;
    }
    QPointer<MarkdownEditorPage> self(this);
    // Save answers true, Discard false, Cancel and every other way of closing none.
    const std::optional<bool> answer = co_await DialogAnswer(showUnsavedChangesDialog());
    if (!self || !answer) {
        co_return false;
    }
    if (!*answer) {
        co_return true;
    }
    QCoro::Task<bool> saving = saveToSettle(self);
    const bool saved = co_await std::move(saving);
    co_return saved;
}

ResponsiveDialog* MarkdownEditorPage::showUnsavedChangesDialog()
{
    auto* cancel = appButton(ButtonVariant::text, t("document_tools.cancel", "Cancel"), QStringLiteral("md_editor_dialog_cancel"));
    auto* discard = appButton(ButtonVariant::text, t("document_tools.discard_changes", "Discard changes"),
                              QStringLiteral("md_editor_dialog_discard"));
    auto* save = appButton(ButtonVariant::filled, t("document_tools.save", "Save"), QStringLiteral("md_editor_dialog_save"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("document_tools.unsaved_changes", "Unsaved changes"),
                                 styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = themedLabel(t("document_tools.unsaved_changes_prompt",
                                     "The current document has unsaved changes. Do you want to discard them?"),
                                   styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    settings.actions = {cancel, discard, save};
    settings.escapeButton = cancel;
    auto* dialog = new ResponsiveDialog(this, settings);
    dialog->setObjectName(QStringLiteral("md_editor_unsaved_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog lies over the window, not the page: it goes with the page it asks for.
    connect(this, &QObject::destroyed, dialog, &QObject::deleteLater);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(std::nullopt); });
    connect(discard, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    connect(save, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    save->setFocus();
    dialog->open();
    return dialog;
}

QCoro::Task<bool> MarkdownEditorPage::saveToSettle(QPointer<MarkdownEditorPage> self)
{
    // A save already under way (Save, then New before it ended) is waited for: the document it
    // leaves decides. What is unsaved then is saved now; the changes are settled once saved.
    if (self) {
        QCoro::Task<> running = untilOver(self->saving_);
        co_await std::move(running);
    }
    if (self && self->hasUnsavedChanges_) {
        QCoro::Task<> saving = self->saveFile();
        co_await std::move(saving);
    }
    co_return self && !self->hasUnsavedChanges_;
}

void MarkdownEditorPage::openFile()
{
    QPointer<MarkdownEditorPage> self(this);
    whenChangesSettled([self] {
        if (self) {
            self->pickAndOpen();
        }
    });
}

void MarkdownEditorPage::pickAndOpen()
{
    openTextToolFile(io_, this, feedback_, t("document_tools.open_markdown", "Open Markdown file"), openableExtensions(),
                     {"MarkdownEditor", "打开文档失败: "}, [this](const QString& path, const QString& text) {
                         currentFilePath_ = path;
                         setEditorContent(text);
                     });
}

QCoro::Task<> MarkdownEditorPage::saveFile()
{
    return save(false);
}

QCoro::Task<> MarkdownEditorPage::saveAs()
{
    return save(true);
}

QCoro::Task<> MarkdownEditorPage::save(bool asNewFile)
{
    savingAsNewFile_ = asNewFile;
    if (!saving_->start()) {
        co_return;
    }
    QCoro::Task<> running = untilOver(saving_);
    co_await std::move(running);
}

std::optional<ToolRunJob<MarkdownEditorPage::Written>> MarkdownEditorPage::saveJob()
{
    // A text still going into the editor would be saved in part.
    if (isLoading()) {
        return std::nullopt;
    }
    const QString text = textToolEditorText(editor_);
    const QPointer<QWidget> page(this);
    ToolRunJob<Written> job;
    if (savingAsNewFile_) {
        job.chooseOutput = [io = io_, page, title = t("document_tools.save_as", "Save as"),
                            suggested = currentFilePath_ ? textToolFileName(*currentFilePath_) : QStringLiteral("untitled.md")] {
            return io->pickSavePath(title, suggested, markdownOnly(), page);
        };
        job.work = [write = jobs_.writeNewFile, text](ToolRunContext run) {
            return runOnWorker([write, path = normalizeMarkdownPath(run.chosen()), text] { return Written{write(path, text), text}; });
        };
        return job;
    }
    job.chosen = currentFilePath_;
    job.chooseOutput = [io = io_, page, title = t("document_tools.save_markdown_file", "Save Markdown file")] {
        return io->pickSavePath(title, QStringLiteral("untitled.md"), markdownOnly(), page);
    };
    job.work = [replace = jobs_.replaceFile, text](ToolRunContext run) {
        return runOnWorker([replace, path = run.chosen(), text] {
            replace(path, text);
            return Written{path, text};
        });
    };
    return job;
}

void MarkdownEditorPage::saveEnded(const ToolRunState<Written>& state)
{
    if (state.status.phase == ToolRunPhase::failed) {
        feedback_.error(state.status.failure);
        return;
    }
    if (!state.result) {
        return;  // no path was chosen
    }
    // Cancelled once written: New or Open replaced the document while the write ran, and the
    // file holds the one before.
    if (state.status.phase == ToolRunPhase::done) {
        settleWrite(state.result->path, state.result->text);
        refresh();
    }
    feedback_.success(textToolSavedText(state.result->path));
}

}  // namespace tolvane
