/*
 * Compares two texts side by side, each side switching between an editor and a coloured block
 * list. compare() starts a run that copies both texts, compares them on a worker and leaves the
 * outcome in `diffResult_`; showResult then turns that optional into what is visible, the blocks
 * and figures when it is set and the editors when it is empty. Loading or clearing a side resets
 * the result and calls showResult again, and a text change cancels a running comparison. Scrolling
 * one side moves the other through follow().
 */
#include "features/document_tools/text/pages/diff/text_diff_page.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/diff/diff_block_list.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_open.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/services/text_diff_service.h"

#include "core/async/event_loop_turn.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/utils/app_errors.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("TextDiff"));
    return log;
}

constexpr double kTextDiffCodePointSize = 10;

// Configuration files and logs are compared too.
const QStringList& diffExtensions()
{
    // A separate list made by appending to a copy, so the shared extensions stay as they are for
    // the other tools.
    static const QStringList extensions = textToolSourceExtensions()
        + QStringList{QStringLiteral("toml"), QStringLiteral("ini"), QStringLiteral("conf"), QStringLiteral("log")};
    return extensions;
}

// A figure's chip; its line is handed out in `label`.
QWidget* statChip(const QString& glyph, const QString& text, std::function<QColor(const ThemeData&)> colour,
                  const QString& key, QLabel*& label)
{
    auto* chip = new QWidget;
    chip->setObjectName(key);
    chip->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = rowLayout(chip, {10, 4, 10, 4}, 6);
    auto* icon = new QLabel;
    // Assigned through the reference parameter, so the caller can set the text later while the
    // chip keeps the layout and the colours.
    label = new QLabel(text);
    label->setObjectName(key + QStringLiteral("_text"));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(icon);
    row->addWidget(label);
    // `label` refers to the caller's pointer variable, which is gone once the caller returns; the
    // init capture stores the pointer itself for later theme changes.
    watchTheme(chip, [chip, icon, label = label, glyph, colour, key] {
        const QColor c = colour(themeOf(chip));
        QColor tint = c;
        tint.setAlphaF(0.1);
        // The tint is the chip's colour at 10% opacity. HexArgb writes the alpha into the style
        // sheet; the default name() would drop it and paint the chip solid.
        chip->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: 12px; }").arg(key, tint.name(QColor::HexArgb)));
        setLabelColor(label, c);
        icon->setPixmap(glyphPixmap(glyph, 14, c, icon->devicePixelRatioF()));
    });
    return chip;
}

QString lineCountText(int count)
{
    return t("document_tools.line_count_display", "{count} lines", {{QStringLiteral("count"), count}});
}

QString compareFailedMessage(const QString& error)
{
    return t("document_tools.compare_failed", "Compare failed: {error}", {{QStringLiteral("error"), error}});
}

// Does not let the comparison's own failures escape: they come back as a Compared with no result
// and the reason in `refusal`, which the run's `failureOf` turns into a failed run.
QCoro::Task<TextDiffPage::Compared> compareOnWorker(TextDiffPage::Comparison comparison, QString left, QString right,
                                                    ToolRunContext run)
{
    // The result never shows inside compare() itself, however fast the worker is. The page may be
    // left, or a text edited, in the same batch of input (Back right after Compare): then nothing runs.
    co_await nextEventLoopTurn();
    TextDiffPage::Compared compared;
    if (run.isCancelRequested()) {
        // Leaves before the worker is started, with neither a result nor a refusal, and so without
        // a log entry.
        co_return compared;
    }
    try {
        // The callable and both strings are held by the worker's closure, so it touches neither
        // the page nor its editors.
        QCoro::Task<DiffResult> comparing
            = runOnWorker([comparison = std::move(comparison), left, right] { return comparison(left, right); });
        compared.result = co_await std::move(comparing);
    } catch (const ArgumentError& error) {
        compared.refusal = error.message();
    } catch (const std::exception& error) {
        // Out of memory on a huge text, say: the page must not stay busy for ever.
        compared.refusal = publicErrorMessage(error);
    }
    if (!compared.result) {
        // Our own message, stating the bound.
        logger().w(QStringLiteral("比较被拒绝: ") + compared.refusal);
    }
    co_return compared;
}

}  // namespace

TextDiffPage::TextDiffPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                           Comparison comparison, QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io)), comparison_(std::move(comparison))
{
    // An empty `comparison` selects the real service; a caller can pass its own function instead.
    if (!comparison_) {
        comparison_ = [](const QString& left, const QString& right) {
            return TextDiffService::instance().compareTexts(left, right);
        };
    }
    // Long texts take a while: the comparison runs on a worker. An edit cancels it, and as the
    // worker cannot be stopped, the run stays busy until it returns and its result is dropped.
    comparing_ = new ToolRun<Compared>(
        {.cancel = ToolRunCancel::cooperative,
         .prepare = [this]() -> std::optional<ToolRunJob<Compared>> {
             // Runs at each start, on the UI thread where the editors may be read. The copies
             // taken here are what gets compared, whatever is typed afterwards.
             const QString leftText = textToolEditorText(left_.editor);
             const QString rightText = textToolEditorText(right_.editor);
             // Both sides need text. Returning none gives the run no job, so the hint is the only
             // thing that happens.
             if (leftText.isEmpty() || rightText.isEmpty()) {
                 feedback_.info(t("document_tools.enter_text_to_compare", "Please enter or load two texts to compare"));
                 return std::nullopt;
             }
             // `comparison_` is copied into the job, so the work does not need the page to reach
             // it.
             return ToolRunJob<Compared>{.work = [comparison = comparison_, leftText, rightText](ToolRunContext run) {
                 return compareOnWorker(comparison, leftText, rightText, run);
             }};
         },
         .failureOf = [](const Compared& compared) -> std::optional<QString> {
             // A Compared without a result counts as a failure even though nothing was thrown; its
             // refusal becomes the text that `onEnd` shows.
             return compared.result ? std::nullopt : std::optional<QString>(compareFailedMessage(compared.refusal));
         },
         .thrownText = compareFailedMessage,
         .onEnd =
             [this](const ToolRunState<Compared>& state) {
                 if (state.status.phase == ToolRunPhase::done) {
                     // The run's result is a Compared, whose own `result` is the optional kept
                     // here. It has to be stored before showResult, which reads only
                     // `diffResult_`.
                     diffResult_ = state.result->result;
                     showResult();
                 } else if (state.status.phase == ToolRunPhase::failed) {
                     feedback_.error(state.status.failure);
                 }
             }},
        this);
    auto* frame = fillTextToolPage(this, QStringLiteral("text_diff_page"), t("document_tools.text_diff", "Text diff"), std::move(onBack));
    // The design system's switch with its name beside it, so the bar says what it turns on.
    auto* syncSwitch = new AppSwitch;
    syncSwitch->setObjectName(QStringLiteral("text_diff_sync_scroll"));
    // Set before the signal is connected, so this first change does not call setSyncScroll.
    syncSwitch->setChecked(true);
    connect(syncSwitch, &AppSwitch::toggled, this, [this](bool on) { setSyncScroll(on); });
    auto* sync = labelledSwitch(syncSwitch, t("document_tools.sync_scroll", "Sync scroll"),
                                QStringLiteral("text_diff_sync_scroll_label"));
    QToolButton* compareButton = appIconButton(IconButtonVariant::filled, QStringLiteral("compare_arrows"),
                                               t("document_tools.start_compare", "Start compare"), QStringLiteral("text_diff_compare"));
    auto* busyIcon = new ButtonBusyIcon(compareButton, QStringLiteral("compare_arrows"));
    // The compare button follows the run while it compares; the run's onEnd shows the result.
    bindValue(compareButton, *comparing_, [this] { return isComparing(); }, [busyIcon](QToolButton* button, bool busy) {
        // The button is off while a run is busy, which includes a cancelled one whose worker has
        // not returned yet.
        button->setEnabled(!busy);
        busyIcon->setBusy(busy);
        button->setToolTip(busy ? t("document_tools.comparing", "Comparing...") : t("document_tools.start_compare", "Start compare"));
    });
    connect(compareButton, &QToolButton::clicked, this, [this] { compare(); });
    frame->appBar()->addAction(sync);
    frame->appBar()->addAction(compareButton);

    // The statistics bar comes and goes above the two sides.
    auto* body = new QWidget;
    QVBoxLayout* column = columnLayout(body, {0, 0, 0, 0}, 0);

    auto* sidesHost = new QWidget;
    // The direction is only a starting value: resizeEvent sets it again from the page's width.
    sides_ = boxLayout(QBoxLayout::LeftToRight, sidesHost, {12, 8, 12, 12}, 12);
    sides_->addWidget(buildSide(true), 1);
    sides_->addWidget(buildSide(false), 1);
    // Built after the sides but placed above them: the order in the column comes from these calls,
    // not from when the widgets were made. Its labels have to exist before showResult can fill
    // them.
    column->addWidget(buildStatsBar());
    column->addWidget(sidesHost, 1);
    frame->setBody(body);
    // The texts typed or pasted into the sides are the user's work: leaving with them asks.
    guardUnsavedWork(this, [this] { return !left_.editor->document()->isEmpty() || !right_.editor->document()->isEmpty(); });
}

// Fills in the Side that side(left) returns and gives back the panel holding it. The signal
// handlers capture only `left` and look the side up again when they run.
QWidget* TextDiffPage::buildSide(bool left)
{
    Side& s = side(left);
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 6);
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(left ? QStringLiteral("description") : QStringLiteral("file_copy"), 18,
                                 [](const ThemeData& t) { return t.colorScheme.primary; }));
    const QString title = left ? t("document_tools.original_text", "Original text")
                               : t("document_tools.comparison_text", "Comparison text");
    header->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    s.fileName = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    s.fileName->setObjectName(left ? QStringLiteral("text_diff_left_file_name") : QStringLiteral("text_diff_right_file_name"));
    // The label draws its line at its top: it keeps its own height, centred on the row as the
    // title and the buttons are, instead of taking the buttons' height.
    header->addWidget(s.fileName, 1, Qt::AlignVCenter);
    auto* open = appButton(ButtonVariant::text, t("document_tools.open_file", "Open file"),
                           left ? QStringLiteral("text_diff_left_open") : QStringLiteral("text_diff_right_open"));
    connect(open, &QPushButton::clicked, this, [this, left] { loadFile(left); });
    header->addWidget(open);
    s.clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("document_tools.clear", "Clear"),
                            left ? QStringLiteral("text_diff_left_clear") : QStringLiteral("text_diff_right_clear"));
    // An empty side has nothing to clear; the textChanged handler below shows the button once
    // there is text.
    s.clear->hide();
    connect(s.clear, &QToolButton::clicked, this, [this, left] { clearSide(left); });
    header->addWidget(s.clear);
    column->addLayout(header);

    s.body = new QStackedWidget;
    // Both views of a side are spoken by its title.
    s.editor = textToolEditor(left ? QStringLiteral("text_diff_left_input") : QStringLiteral("text_diff_right_input"), title,
                              t("document_tools.paste_or_open_hint",
                                "Paste text here or click the button above to open a file..."),
                              kTextDiffCodePointSize, true);
    connect(s.editor, &QPlainTextEdit::textChanged, this, [this, left] {
        // A result for texts that have been edited or replaced since is dropped.
        comparing_->cancel();
        Side& edited = side(left);
        edited.clear->setVisible(!edited.editor->document()->isEmpty());
    });
    s.blocks = new DiffBlockList;
    s.blocks->setObjectName(left ? QStringLiteral("text_diff_left_blocks") : QStringLiteral("text_diff_right_blocks"));
    s.blocks->setAccessibleName(title);
    // The first widget added to a stack is its current one, so a side opens on its editor.
    s.body->addWidget(s.editor);
    s.body->addWidget(s.blocks);
    column->addWidget(s.body, 1);

    // The editor and the block list of a side scroll as one; the other side follows while synced.
    for (QScrollBar* bar : {s.editor->verticalScrollBar(), s.blocks->verticalScrollBar()}) {
        // The hidden view's bar is connected as well; follow() always reads the bar of the view
        // that is showing.
        connect(bar, &QScrollBar::valueChanged, this, [this, left] { follow(left); });
    }
    return panel;
}

void TextDiffPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At exactly `kWideWidth` the sides stand next to each other; one pixel less and they are
    // stacked.
    sides_->setDirection(event->size().width() >= kWideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Both limits belong to the better band: 0.9 is success, 0.89 and 0.5 are warning, 0.49 is error.
QColor TextDiffPage::similarityColor(double similarity, const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    if (similarity >= 0.9) {
        return status.success;
    }
    return similarity >= 0.5 ? status.warning : status.error;
}

void TextDiffPage::compare()
{
    comparing_->start();
}

QWidget* TextDiffPage::buildStatsBar()
{
    statsBar_ = new QWidget;
    statsBar_->setObjectName(QStringLiteral("text_diff_stats"));
    // Stays hidden until showResult has figures for it.
    statsBar_->hide();
    auto* flow = new FlowLayout(8, 8, statsBar_);
    flow->setContentsMargins(12, 8, 12, 0);
    const auto chipOf = [flow](const QString& glyph, std::function<QColor(const ThemeData&)> colour, const QString& key) {
        // statChip stores the new label in this variable, and the lambda returns it for the member
        // that will receive the count.
        QLabel* text = nullptr;
        flow->addWidget(statChip(glyph, QString(), std::move(colour), key, text));
        return text;
    };
    sameCount_ = chipOf(QStringLiteral("check_circle"), [](const ThemeData& t) { return statusVisualOf(t).neutral; },
                        QStringLiteral("text_diff_same"));
    addedCount_ = chipOf(QStringLiteral("add_circle"), [](const ThemeData& t) { return statusVisualOf(t).success; },
                         QStringLiteral("text_diff_added"));
    removedCount_ = chipOf(QStringLiteral("remove_circle"), [](const ThemeData& t) { return statusVisualOf(t).error; },
                           QStringLiteral("text_diff_removed"));
    modifiedCount_ = chipOf(QStringLiteral("edit"), [](const ThemeData& t) { return statusVisualOf(t).warning; },
                            QStringLiteral("text_diff_modified"));
    similarity_ = new QLabel;
    similarity_->setObjectName(QStringLiteral("text_diff_similarity"));
    similarity_->setTextFormat(Qt::PlainText);
    QFont bold = similarity_->font();
    bold.setBold(true);
    similarity_->setFont(bold);
    watchTheme(similarity_, [this] {
        // The watcher can run before any comparison; 0 then stands in for the missing similarity,
        // on a bar that is still hidden.
        setLabelColor(similarity_, similarityColor(diffResult_ ? diffResult_->similarity : 0, themeOf(similarity_)));
    });
    flow->addWidget(similarity_);
    return statsBar_;
}

// Switches the page between its two states from `diffResult_` alone, so whoever changes that field
// calls this next. Both sides change together: a block list never stands beside an editor once it
// returns.
void TextDiffPage::showResult()
{
    for (bool left : {true, false}) {
        Side& s = side(left);
        if (!diffResult_) {
            s.body->setCurrentWidget(s.editor);
            continue;
        }
        // The blocks are replaced before the list is brought forward, so the previous comparison
        // is not shown again.
        s.blocks->setBlocks(left ? diffResult_->leftBlocks : diffResult_->rightBlocks);
        s.body->setCurrentWidget(s.blocks);
    }
    statsBar_->setVisible(diffResult_.has_value());
    // Without a result the old figures stay in the labels, unseen in the hidden bar.
    if (!diffResult_) {
        return;
    }
    const DiffResult& r = *diffResult_;
    const auto chipText = [](const char* key, const char* fallback, int count) {
        // Twelve unchanged lines read "Same: 12 lines" with the fallback texts.
        return joinedParts({t(key, fallback), lineCountText(count)}, QStringLiteral(": "));
    };
    sameCount_->setText(chipText("document_tools.same_lines", "Same", r.unchangedCount));
    addedCount_->setText(chipText("document_tools.added_lines", "Added", r.addedCount));
    removedCount_->setText(chipText("document_tools.removed_lines", "Removed", r.removedCount));
    modifiedCount_->setText(chipText("document_tools.modified_lines", "Modified", r.modifiedCount));
    similarity_->setText(t("document_tools.similarity", "Similarity: {value}", {{QStringLiteral("value"), formatPercent(r.similarity, 1)}}));
    // The theme watcher does not know of a new comparison, so the colour for its similarity is set
    // here.
    setLabelColor(similarity_, similarityColor(r.similarity, themeOf(similarity_)));
}

void TextDiffPage::loadFile(bool left)
{
    const QString title = left ? t("document_tools.select_original_file", "Select original file")
                               : t("document_tools.select_comparison_file", "Select comparison file");
    // The returned task is not awaited: a QCoro task starts at once and carries on after its
    // handle is gone. The callback can hold a plain `this` because openTextToolFile calls it only
    // while the page still exists.
    openTextToolFile(io_, this, feedback_, title, diffExtensions(), {"TextDiff", "读取比较文件失败: "},
                     [this, left](const QString& path, const QString& text) {
                         Side& s = side(left);
                         s.filePath = path;
                         s.fileName->setText(textToolFileName(path));
                         // Setting the text fires textChanged, which cancels a running comparison,
                         // so its late result cannot bring the blocks back over the new text.
                         s.editor->setPlainText(text);
                         // The old result describes a text that has been replaced. Dropping it
                         // returns both sides to their editors, the untouched one included.
                         diffResult_.reset();
                         showResult();
                     });
}

// Undoes what loadFile set: text, path and shown name. The other side keeps its text but goes back
// to its editor, since the result covered both.
void TextDiffPage::clearSide(bool left)
{
    Side& s = side(left);
    s.editor->setPlainText(QString());
    s.filePath.reset();
    s.fileName->setText(QString());
    diffResult_.reset();
    showResult();
}

void TextDiffPage::setSyncScroll(bool on)
{
    // Takes effect at the next scroll; switching it on does not line the sides up by itself.
    syncScroll_ = on;
}

void TextDiffPage::follow(bool fromLeft)
{
    // setValue below emits valueChanged at once, which calls follow() for the other side. The flag
    // stops that inner call, so the two sides do not keep driving each other.
    if (!syncScroll_ || isSyncingScroll_) {
        return;
    }
    Side& leader = side(fromLeft);
    Side& follower = side(!fromLeft);
    // Values are copied between bars as they are, which works because showResult gives both sides
    // the same kind of view: an editor's bar counts lines, a block list's counts pixels.
    QScrollBar* from = leader.body->currentWidget() == leader.editor ? leader.editor->verticalScrollBar()
                                                                    : leader.blocks->verticalScrollBar();
    QScrollBar* to = follower.body->currentWidget() == follower.editor ? follower.editor->verticalScrollBar()
                                                                      : follower.blocks->verticalScrollBar();
    isSyncingScroll_ = true;
    // Qt limits the value to the follower's range: a leader at 900 leaves a side that ends at 600
    // resting at 600.
    to->setValue(from->value());
    isSyncingScroll_ = false;
}

}  // namespace tolvane
