/*
 * Shows figures for a text that is typed, pasted or opened from a file, worked out off the UI
 * thread. Typing, loadFile() and clear() all reach textChanged(), which drops the run under way
 * and, if there is text, sets the timer that starts analysis_. The end of a run stores either
 * figures or a refusal, and showStats() passes them to the view. While text remains, an edit
 * leaves the last figures on show until the next run ends.
 */
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/stats/document_stats_view.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_open.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/services/document_stats_service.h"

#include "core/async/clock.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

// Leaves the page with an empty editor, the copy and clear buttons hidden and the view told that
// there is nothing to show; from then on the signals connected here drive it.
DocumentStatsPage::DocumentStatsPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io))
{
    auto* frame = fillTextToolPage(this, QStringLiteral("document_stats_page"), t("document_tools.document_stats", "文档统计"),
                                   std::move(onBack));
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
                               t("document_tools.open_file", "打开文件"), QStringLiteral("document_stats_open"));
    connect(open, &QToolButton::clicked, this, [this] { loadFile(); });
    copy_ = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
                          t("document_tools.copy_stats", "复制统计"), QStringLiteral("document_stats_copy"));
    connect(copy_, &QToolButton::clicked, this, [this] { copyStats(); });
    // Comes and goes with the text, in textChanged(), not with the figures, so copyStats() checks
    // for those itself.
    copy_->hide();
    frame->appBar()->addAction(open);
    frame->appBar()->addAction(copy_);

    auto* inputPanel = new QWidget;
    auto* inputColumn = columnLayout(inputPanel, {16, 8, 16, 16});
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("edit"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    const QString contentTitle = t("document_tools.text_content", "文本内容");
    header->addWidget(themedLabel(contentTitle, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    fileName_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                  QStringLiteral("document_stats_file_name"));
    // The stretch gives the file name the header's spare width, which keeps the clear button at
    // the far end even while no file is named.
    header->addWidget(fileName_, 1);
    clear_ = appButton(ButtonVariant::text, t("document_tools.clear", "清空"), QStringLiteral("document_stats_clear"));
    clear_->hide();
    connect(clear_, &QPushButton::clicked, this, [this] { clear(); });
    header->addWidget(clear_);
    inputColumn->addLayout(header);
    input_ = textToolEditor(QStringLiteral("document_stats_input"), contentTitle,
                            t("document_tools.stats_hint_text",
                              "在此粘贴或输入文本，或点击右上角按钮打开文件...\n\n统计结果将实时显示在右侧面板。"),
                            11, false);
    inputColumn->addWidget(input_, 1);

    statsView_ = new DocumentStatsView;
    QScrollArea* scroll = framelessScrollAreaOf(statsView_);

    AdaptiveSidePanelLayout::Settings settings;
    settings.primary = inputPanel;
    settings.sidePanel = scroll;
    settings.primaryFlex = 3;
    settings.rules = SidePanelRules{560, 300, 380, 0.3};
    frame->setBody(new AdaptiveSidePanelLayout(settings));

    // One run yields both the statistics and the word list, so the two cannot come from different
    // states of the text.
    analysis_ = new ToolRun<Figures>(
        {.cancel = ToolRunCancel::abandon,
         .prepare = [this] {
             // The text is taken here, on the UI thread, when the run starts and not when the
             // timer was set: a worker may not touch the widget, and later edits do not reach this
             // copy.
             return ToolRunJob<Figures>{.work = [text = input_->toPlainText()](ToolRunContext) {
                 return runOnWorker([text] {
                     const DocumentStatsService& service = DocumentStatsService::instance();
                     return Figures{service.analyzeText(text), service.getWordFrequency(text)};
                 });
             }};
         },
         .onEnd =
             [this](const ToolRunState<Figures>& state) {
                 // An end in any phase but these two changes neither the stored figures nor the
                 // view.
                 if (state.status.phase == ToolRunPhase::done) {
                     refusal_.clear();
                     stats_ = state.result->stats;
                     wordFrequencies_ = state.result->words;
                     showStats();
                 } else if (state.status.phase == ToolRunPhase::failed) {
                     // A text beyond the bound: no figures of it, nor of the text before it.
                     refusal_ = state.status.failure;
                     stats_.reset();
                     wordFrequencies_.reset();
                     showStats();
                 }
             }},
        this);
    // Connected only once analysis_ exists, because textChanged() uses it without a check.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    showStats();
    // The text typed or pasted in is the user's work: leaving with it asks.
    guardUnsavedWork(this, [this] { return !input_->document()->isEmpty(); });
}

// Runs at each keystroke, so it asks only whether there is text; taking the whole text out of the
// editor waits for the run.
void DocumentStatsPage::textChanged()
{
    // The figures of the text before the edit are not shown.
    analysis_->cancel();
    // A lone space or line break counts as text here and is analysed.
    const bool hasText = !input_->document()->isEmpty();
    clear_->setVisible(hasText);
    copy_->setVisible(hasText);
    if (!hasText) {
        // Without this, a timer set by an earlier edit would still fire and analyse the empty
        // text.
        analyzeTimer_.cancel();
        // The view is refreshed only if it has something to take off: a first text pasted and
        // erased again before its run ends has left nothing to clear.
        if (stats_ || wordFrequencies_ || !refusal_.isEmpty()) {
            stats_.reset();
            wordFrequencies_.reset();
            refusal_.clear();
            showStats();
        }
        return;
    }
    // Restarted by every change: the figures follow once typing pauses.
    analyzeTimer_ = clock().singleShot(kAnalyzeDelayMs, this, [this] { analysis_->start(); });
}

// The three values go together: all empty before the first result, figures with an empty refusal
// after a run that succeeded, a refusal without figures after one that failed.
void DocumentStatsPage::showStats()
{
    statsView_->showFigures(stats_, wordFrequencies_, refusal_);
}

// Filling the editor raises the same signal as typing, so an opened text is analysed after the
// same pause and no run is started here.
void DocumentStatsPage::loadFile()
{
    openTextToolFile(io_, this, feedback_, t("document_tools.select_text_file", "选择文本文件"), textToolSourceExtensions(),
                     {"DocumentStats", "读取统计文件失败: "}, [this](const QString& path, const QString& text) {
                         filePath_ = path;
                         fileName_->setText(textToolFileName(path));
                         input_->setPlainText(text);
                     });
}

// Emptying the editor makes textChanged() run before setPlainText() returns, and that cancels the
// analysis, removes the figures and hides both buttons. Only the file's path and name are left to
// reset here.
void DocumentStatsPage::clear()
{
    input_->setPlainText(QString());
    filePath_.reset();
    fileName_->setText(QString());
}

void DocumentStatsPage::copyStats()
{
    // The button shows as soon as there is text, so a click can come before the first run has
    // ended or after a refusal; then nothing is copied and no message appears.
    if (!stats_) {
        return;
    }
    // The report is made from stats_ alone; the word frequencies are not handed to it.
    io_->writeClipboard(DocumentStatsService::report(*stats_));
    feedback_.success(t("document_tools.stats_copied", "统计结果已复制到剪贴板"));
}

}  // namespace tolvane
