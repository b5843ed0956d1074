/*
 * Builds the page that joins the listed videos into one output, and runs the merge. Paths from the
 * picker are read for metadata in addPaths, wait in arrived_, and move to files_ once a turn
 * through takeArrivedFiles or sooner through showFiles. Whatever changes files_ ends in
 * showTotals, which swaps the empty state for the list and tells the run whether it may start. The
 * run then takes its job from prepareRun, passes the paths to the service in list order and
 * reports in endRun.
 */
#include "features/video/presentation/pages/video_merge/video_merge_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/pages/video_merge/merge_settings_bar.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_tool_frame.h"

#include "core/platform/file_picker/file_picker.h"
#include "core/tool_facades/video_grpc_service.h"
#include "features/video/data/video_metadata.h"
#include "features/video/domain/video_format_utils.h"

#include "core/async/guarded_launch.h"
#include "core/async/tasks_in_order.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/services/error_record.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

namespace {

// The one threshold given to WidthForm. The followers below read form 0 as the compact one.
constexpr int kCompactBelow = 600;
// Files whose details are asked for at once.
constexpr int kReadsAtOnce = 8;
// The start button beside the count keeps to this width; stacked under it, it takes the row.
constexpr int kStartBesideMaxWidth = 280;

}  // namespace

using namespace video_text;

// The order of construction matters. run_ comes first because the frame and the run bar are handed
// it, form_ and zone_ must exist before buildAddFileZone uses them, and cards_ works on fileList_.
// showFiles comes last, since it touches the list, the empty state, the clear button, the run and
// the status.
VideoMergePage::VideoMergePage(VideoToolContext context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context))
{
    setObjectName(QStringLiteral("video_merge_page"));
    color_ = schemeColorOf(&ColorScheme::secondary);
    // One wording for each way a run can fail: no free output name, a reply that reports failure,
    // and a thrown error. With the English text, an error "disk full" reads "Merge failed: disk
    // full". It captures nothing, so the callbacks can keep copies after the constructor returns.
    const auto failed = [](const QString& error) {
        return withArg("video_tools.feedback.merge_failed", "Merge failed: {error}", "error", error);
    };
    run_ = new ToolRun<Reply>(
        {.texts = {.noFreeName = failed(t("video_tools.feedback.no_free_output_name", "无法生成不覆盖已有文件的输出路径"))},
         .cancel = ToolRunCancel::abandon,
         .prepare = [this] { return prepareRun(); },
         .failureOf = [failed](const Reply& reply) -> std::optional<QString> {
             // A call can return normally and still have failed, so the reply's own flag decides.
             // nullopt means success and leads to the done phase in endRun.
             if (reply.success()) {
                 return std::nullopt;
             }
             // A failed reply need not carry an error; without one the user still gets a text
             // instead of an empty reason.
             return failed(reply.has_error() ? safePublicMessage(reply.error())
                                             : t("video_tools.feedback.unknown_error", "Unknown error"));
         },
         .thrownText = failed,
         .onEnd = [this](const ToolRunState<Reply>& state) { endRun(state); }},
        this);
    auto* body = new QWidget;
    auto* column = columnLayout(body, {24, 16, 24, 16}, 16);
    zone_ = columnLayout({0, 0, 0, 0});
    column->addLayout(zone_);
    // The parts stand in the widget tree in the order they are laid out (the add zone, the list,
    // the bars under it), which is where the cards' stops go in the Tab order when they come.
    form_ = new WidthForm(this, {kCompactBelow});
    // Fills zone_ and registers with form_, so it can't move above either of them.
    buildAddFileZone();

    auto* listBox = new QWidget;
    auto* list = columnLayout(listBox, {0, 0, 0, 0});
    emptyState_ = new QWidget;
    auto* emptyColumn = columnLayout(emptyState_, {0, 0, 0, 0});
    auto* empty = selectVideoFirstPlaceholder(QStringLiteral("video_library"), t("video_tools.merge.empty_title", "No video files"));
    auto* hint = themedLabel(t("video_tools.merge.empty_desc", "Add at least two video files to merge"),
                             styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    empty->layout()->addWidget(hint);
    empty->layout()->setAlignment(hint, Qt::AlignHCenter);
    emptyColumn->addWidget(empty);
    // Takes the spare height, which keeps the placeholder at the top.
    emptyColumn->addStretch(1);
    list->addWidget(emptyState_);
    // The cards stand flush with the list, 8 apart; a dragged card travels lifted.
    fileList_ = new ReorderableCardList(QStringLiteral("video_merge_file_list"), 0, {}, [this](int from, int to) { onReorder(from, to); },
                                        {.cardGap = 8, .gapBelowOnly = true, .lift = true});
    fileList_->setAccessibleName(t("video_tools.merge.file_list", "Videos to merge"));
    // Cards are matched to items by path, but a card asks for its removal by index. So show tells
    // each card its present row: once row 0 is removed, the card that stood at row 1 must answer
    // with 0, or removeFile would take the wrong file.
    cards_ = std::make_unique<CardListKeeper<MergeVideoItem, MergeFileCard>>(
        *fileList_, CardListKeeper<MergeVideoItem, MergeFileCard>::Params{
                        .keyOf = [](const MergeVideoItem& item) { return item.path; },
                        .make = [this](const MergeVideoItem& item) {
                            return new MergeFileCard(
                                item, [this](int index) { removeFile(index); },
                                [](std::chrono::microseconds span) { return video_tools::formatDurationCompact(span); });
                        },
                        .show = [](MergeFileCard& card, const MergeVideoItem&, int row) { card.setIndex(row); }});
    list->addWidget(fileList_);
    // Only the list and its empty state scroll. The stretch of 1 gives them the spare height, and
    // the settings and the run bar keep their place below.
    column->addWidget(framelessScrollAreaOf(listBox), 1);

    auto* lower = columnLayout({0, 0, 0, 0}, 16);
    column->addLayout(lower);

    ToolRunOverlayTexts overlayTexts = videoOverlayTexts();
    overlayTexts.message = {"video_tools.merge.processing", "Merging videos..."};
    auto* frame = ToolPageFrame::fill(this, {.title = t("video_tools.merge.title", "Merge videos"),
                                             .glyph = QStringLiteral("merge_type"),
                                             .content = body,
                                             .onBack = [this] {
                                                 // The context may come without a back handler; back
                                                 // then does nothing.
                                                 if (context_.onBack) {
                                                     context_.onBack();
                                                 }
                                             },
                                             .appBar = videoGlyphAppBarStyle(),
                                             .accent = color_,
                                             .runOverlay = true,
                                             .runOverlayTexts = overlayTexts,
                                             .run = run_,
                                             .fillsSurface = false,
                                             .keys = videoToolKeys()});
    auto* clearAll = appButton(ButtonVariant::text, t("video_tools.merge.clear", "Clear"), QStringLiteral("video_merge_clear"));
    setButtonGlyph(clearAll, QStringLiteral("clear_all"));
    connect(clearAll, &QPushButton::clicked, this, [this] { clear(); });
    // Kept so that showTotals can hide the button while there is nothing to clear.
    clearButton_ = clearAll;
    frame->setActions(clearAll);

    // format_ already holds its default here, so the bar opens with the format a run would use.
    settings_ = new MergeSettingsBar(format_, [this] { showFormatPicker(); });
    form_->follow(settings_, [settings = settings_](int taken) { settings->setCompact(taken == 0); });
    lower->addWidget(settings_);
    status_ = new MergeRunStatus;
    start_ = new ToolRunButton(t("video_tools.merge.start", "Start merge"), QStringLiteral("merge_type"), color_);
    auto* bar = new ToolRunBar({.button = start_, .run = run_, .margins = QMargins{}, .status = status_});
    bar->setObjectName(QStringLiteral("video_merge_bottom_bar"));
    // QWIDGETSIZE_MAX is Qt's value for no maximum. It has to be set on the way to the compact
    // form, or the limit from the wide form would stay and the stacked button could not fill the
    // row.
    form_->follow(bar, [bar, status = status_, start = start_](int taken) {
        bar->setStacked(taken == 0);
        start->setMaximumWidth(taken == 0 ? QWIDGETSIZE_MAX : kStartBesideMaxWidth);
        status->setStacked(taken == 0);
    });
    lower->addWidget(bar);
    // Brings the parts into agreement with the still empty list: placeholder shown, list and clear
    // button hidden, run not ready.
    showFiles();
}

// The whole zone adds files; below the compact width its parts stand centred one under the other.
void VideoMergePage::buildAddFileZone()
{
    ToolFileInput::Options options;
    options.look = ToolFileInput::Look::tintedRow;
    options.key = QStringLiteral("video_merge_add_zone");
    options.partsKey = QStringLiteral("video_merge");
    options.glyph = QStringLiteral("video_library");
    options.title = t("video_tools.merge.add_files", "Add video files");
    options.subtitle = t("video_tools.merge.add_files_hint", "Supports MP4, AVI, MKV, MOV and batch selection");
    options.pickFilesLabel = t("video_tools.merge.select_files", "Select files");
    // addFiles is a coroutine and this callback is a plain function, so launchGuarded starts it
    // and nobody here waits for its end.
    options.onPickFiles = [this] { launchGuarded(addFiles()); };
    options.acceptsDrops = false;
    auto* zone = new ToolFileInput(std::move(options));
    zone_->addWidget(zone);
    form_->follow(zone, [zone](int taken) { zone->setStacked(taken == 0); });
}

// The extensions are what the picker is asked to offer. The picked paths go on to addPaths, which
// can also be called directly with paths already at hand.
QCoro::Task<void> VideoMergePage::addFiles()
{
    return pickFilesInto(context_.picker, this,
                         {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("mov"),
                          QStringLiteral("flv"), QStringLiteral("wmv")},
                         [this](QStringList paths) { return addPaths(std::move(paths)); });
}

// Up to kReadsAtOnce reads run together, yet their results are awaited in the order of paths. If
// the third file is read before the first, it is still listed third. The list is taken by value
// because the coroutine goes on after its caller's argument may be gone.
QCoro::Task<void> VideoMergePage::addPaths(QStringList paths)
{
    // The page can be closed while a read is awaited. This guard turns null then, and it is the
    // only thing the code may look at after a wait before it touches a member.
    QPointer<VideoMergePage> self(this);
    // Bound here so that the reads reach the service without going through the page, which may be
    // gone by then. The service itself has to outlive them.
    VideoGrpcService& service = context_.service;
    // Read a few at a time, taken in the order given; each file read waits for the list's next
    // showing, once a turn, so that a key pressed meanwhile is answered at once.
    TasksInOrder<QString, VideoMetadata> reads(paths, kReadsAtOnce,
                                              [&service](QString path) { return VideoMetadata::load(service, std::move(path)); });
    // as_const keeps the loop from detaching the shared QStringList. next is called once for each
    // path, which keeps every result paired with its path.
    for (const QString& path : std::as_const(paths)) {
        auto loading = reads.next();
        const VideoMetadata metadata = co_await std::move(loading);
        if (!self) {
            co_return;
        }
        // A file with no known duration or size is listed all the same, with zero and an empty
        // label in their place.
        arrived_.append({QFileInfo(path).fileName(), path, metadata.duration.value_or(std::chrono::microseconds::zero()),
                         metadata.fileSizeLabel().value_or(QString())});
        settleArrived_.ask();
    }
    // Settles the last files without waiting for another turn, so files_ holds them when the task
    // ends. No wait lies between the last guard test and this line, so the page is still there.
    settleArrived_.now();
}

// A file of unknown length counts as zero: 60 s, unknown and 30 s add up to 90 s.
std::chrono::microseconds VideoMergePage::totalDuration() const
{
    std::chrono::microseconds total{0};
    for (const auto& item : files_) {
        total += item.duration;
    }
    return total;
}

// The index counts in files_ alone. Files still in arrived_ join at the end, so they don't shift
// it. An index out of range is ignored.
void VideoMergePage::removeFile(int index)
{
    if (index >= 0 && index < files_.size()) {
        files_.removeAt(index);
        showFiles();
    }
}

void VideoMergePage::onReorder(int oldIndex, int newIndex)
{
    // takeAt needs a valid index, so a bad source row leaves the list as it was. A bad target is
    // clamped further down instead.
    if (oldIndex < 0 || oldIndex >= files_.size()) {
        return;
    }
    // Taking the item out moves everything after it up by one, so a target further down drops by
    // one too. In A B C D, moving 0 to 3 becomes an insert at 2 and gives B C A D; moving 3 to 1
    // needs no change and gives A D B C.
    if (oldIndex < newIndex) {
        --newIndex;
    }
    const MergeVideoItem item = files_.takeAt(oldIndex);
    // The size is read after the removal, so the upper bound means the end of the shortened list.
    // With four files, moving 0 to 4 gives 3, which appends to the three that are left.
    files_.insert(std::clamp(newIndex, 0, int(files_.size())), item);
    showFiles();
}

void VideoMergePage::clear()
{
    files_.clear();
    showFiles();
}

// The service is never told the format as such: it reaches the call only as the extension of the
// output path built in prepareRun. A change therefore counts for the next run, not for one already
// prepared.
void VideoMergePage::setOutputFormat(const QString& format)
{
    format_ = format;
    settings_->setOutputFormat(format_);
}

std::optional<ToolRunJob<VideoMergePage::Reply>> VideoMergePage::prepareRun()
{
    // The same minimum that showTotals gives to setReady. It is tested here as well, because
    // startRun can be called without the button; nullopt means there is no job to start.
    if (files_.size() < 2) {
        return std::nullopt;
    }
    // The order of this list is the order in which the videos are joined.
    QStringList inputs;
    for (const auto& item : files_) {
        inputs.append(item.path);
    }
    // With /videos/a.mov listed first and mkv chosen, this asks for /videos/merged_output.mkv.
    const QString wanted = QDir(QFileInfo(inputs.first()).absolutePath()).filePath(QStringLiteral("merged_output.") + format_);
    // The wanted path is only a wish. The run settles the real one, which differs when the name is
    // taken, so the work must write to run.output() and not to wanted. The job holds its own copy
    // of the inputs, so reordering or removing files later doesn't change a running merge.
    return ToolRunJob<Reply>{
        .wantedOutput = [wanted](const QString&) { return wanted; },
        .inputs = inputs,
        .work = [&service = context_.service, inputs](ToolRunContext run) { return service.mergeVideos(inputs, run.output()); },
    };
}

void VideoMergePage::endRun(const ToolRunState<Reply>& state)
{
    if (state.status.phase == ToolRunPhase::done) {
        AppFeedbackSuccessOptions options;
        options.title = t("video_tools.feedback.merge_complete_title", "Video merge complete");
        // The path comes from the reply, since the file written may not bear the wanted name. The
        // result is read in the done phase only.
        context_.feedback.success(saved("video_tools.feedback.generic_saved", "Saved to {file}",
                                        QString::fromStdString(state.result->output_file())),
                                  options);
    } else if (state.status.phase == ToolRunPhase::failed) {
        // The text already has the "Merge failed" wording from the constructor, so nothing is
        // added here.
        context_.feedback.error(state.status.failure);
    } else if (state.status.phase == ToolRunPhase::cancelled) {
        // Cancelling abandons the run: the page stops waiting, but the service may still finish
        // the file. That is why this is a warning and not a plain notice that the merge stopped.
        context_.feedback.warning(t("video_tools.feedback.cancel_waiting", "Cancelled waiting. Background processing may continue."));
    }
}

// Shows the sheet and returns at once, without waiting for a choice. The choice arrives later
// through a row's click.
ResponsiveDialog* VideoMergePage::showFormatPicker()
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 4);
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("video_tools.merge.output_format", "Select output format"),
                                 styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    settings.content = content;
    settings.barrierDismissible = true;
    settings.bottomSheet = true;
    settings.semanticLabel = t("video_tools.merge.output_format", "Select output format");
    auto* sheet = new ResponsiveDialog(this, std::move(settings));
    // The sheet deletes itself when closed, so the returned pointer must not be kept past that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Each string serves as the stored format, the file extension and, in capitals, the row's
    // label.
    for (const QString& format : {QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("mov")}) {
        // Fixed while the sheet is built. The rows aren't redrawn when the format changes, which
        // is enough because a choice closes the sheet and the next opening builds new rows.
        const bool current = format == format_;
        auto* row = new TintedBox([current](const ThemeData& th) {
            TintedBox::Look look;
            look.fill = current ? scaledAlpha(th.colorScheme.primary, 0.08) : QColor(Qt::transparent);
            look.radius = 10;
            return look;
        });
        row->setObjectName(QStringLiteral("video_merge_format_") + format);
        row->setCursor(Qt::PointingHandCursor);
        auto* line = rowLayout(row, {12, 10, 12, 10});
        line->addWidget(themedLabel(format.toUpper(), styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, current ? 600 : 400)), 1);
        line->addWidget(glyphLabel(current ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"), 22,
                                   [current](const ThemeData& th) {
                                       return current ? th.colorScheme.primary : th.colorScheme.onSurfaceVariant;
                                   }));
        // The sheet may already be gone when a click is handled, so the handler holds a guarded
        // pointer instead of the bare one.
        QPointer<ResponsiveDialog> guard(sheet);
        // The format is set before the sheet finishes, so whatever reacts to its closing finds the
        // new value.
        connect(row, &TintedBox::clicked, this, [this, guard, format] {
            setOutputFormat(format);
            if (guard) {
                guard->finishWith(true);
            }
        });
        column->addWidget(row);
    }
    sheet->show();
    return sheet;
}

// The way for changes anywhere in the list: the cards are matched against all of files_. New files
// at the end take the shorter way through takeArrivedFiles.
void VideoMergePage::showFiles()
{
    // Files read and not listed yet join first, as they would have by the next turn.
    files_ += std::exchange(arrived_, {});
    cards_->show(files_);
    showTotals();
}

void VideoMergePage::takeArrivedFiles()
{
    // Emptying arrived_ in the same step as reading it keeps a file from being listed twice. If
    // showFiles took the files earlier in the turn, this appends nothing.
    const QList<MergeVideoItem> arrived = std::exchange(arrived_, {});
    files_ += arrived;
    cards_->append(arrived);
    showTotals();
}

void VideoMergePage::showTotals()
{
    // The empty state and the list are exact opposites, so one of them is shown at any time.
    emptyState_->setVisible(files_.isEmpty());
    fileList_->setVisible(!files_.isEmpty());
    clearButton_->setVisible(!files_.isEmpty());
    // Two files are the least a merge needs; removing one of two turns the start off again.
    run_->setReady(files_.size() >= 2);
    status_->setTotals(int(files_.size()), video_tools::formatDurationCompact(totalDuration()));
}

}  // namespace tolvane
