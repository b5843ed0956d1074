#pragma once

// Joins several videos in list order through one MergeVideos call. Files are added as their
// metadata arrives, a few read at a time and listed in the order given, once a turn; reordered and
// removed; the output goes beside the first listed file
// as a free "merged_output.<format>" that never names one of the inputs. The page builds its parts
// once (the empty state and the list stand in turn) and keeps one card a listed file: a file
// added gets its card, a file moved or removed moves or takes only its own, and the counts, the
// format and the positions are set in place.

#include "features/video/presentation/pages/common/video_tool_context.h"
#include "features/video/presentation/pages/video_merge/merge_video_item.h"

#include "features/video/presentation/pages/video_merge/merge_file_card.h"

#include "core/async/once_per_turn.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/card_list_keeper.h"

#include "brivanta/facade/video/video_transcode.pb.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <chrono>
#include <memory>

class QVBoxLayout;

namespace tolvane {

class MergeRunStatus;
class MergeSettingsBar;
class ReorderableCardList;
class ResponsiveDialog;
class ToolRunButton;
class WidthForm;

class VideoMergePage : public QWidget {
    Q_OBJECT
public:
    explicit VideoMergePage(VideoToolContext context, QWidget* parent = nullptr);

    QCoro::Task<void> addFiles();
    QCoro::Task<void> addPaths(QStringList paths);
    // What the start button does; false when no run started (fewer than two files, or one runs).
    bool startRun() { return run_->start(); }
    void removeFile(int index);
    // `newIndex` counts positions before the item is taken out.
    void onReorder(int oldIndex, int newIndex);
    void clear();
    void setOutputFormat(const QString& format);
    // The bottom sheet of the four output formats; a row sets the format and closes it.
    ResponsiveDialog* showFormatPicker();

    const QList<MergeVideoItem>& files() const { return files_; }
    const QString& outputFormat() const { return format_; }
    const ToolRun<brivanta::facade::video::MergeVideosResponse>& run() const { return *run_; }
    bool isProcessing() const { return run_->status().isBusy(); }
    std::chrono::microseconds totalDuration() const;
    ToolRunButton* startButton() const { return start_; }
    ReorderableCardList* fileList() const { return fileList_; }

private:
    // The parts set to the files and the format now listed.
    void showFiles();
    // The files read since the list was last shown join it at its end, their cards with them.
    void takeArrivedFiles();
    void showTotals();
    void buildAddFileZone();
    using Reply = brivanta::facade::video::MergeVideosResponse;
    std::optional<ToolRunJob<Reply>> prepareRun();
    void endRun(const ToolRunState<Reply>& state);

    VideoToolContext context_;
    ColorFn color_;
    QVBoxLayout* zone_ = nullptr;
    QWidget* clearButton_ = nullptr;
    // Shown while no file is listed, the list once one is.
    QWidget* emptyState_ = nullptr;
    ReorderableCardList* fileList_ = nullptr;
    // The card of each listed file, by its path (and its turn, for a file listed twice).
    std::unique_ptr<CardListKeeper<MergeVideoItem, MergeFileCard>> cards_;
    MergeSettingsBar* settings_ = nullptr;
    MergeRunStatus* status_ = nullptr;
    ToolRunButton* start_ = nullptr;
    // Compact below 600; the zone and the lower bars take it in place.
    WidthForm* form_ = nullptr;
    QList<MergeVideoItem> files_;
    // Read, not listed yet: they join the list once a turn of the event loop.
    QList<MergeVideoItem> arrived_;
    OncePerTurn settleArrived_{this, [this] { takeArrivedFiles(); }};
    QString format_ = QStringLiteral("mp4");
    ToolRun<Reply>* run_ = nullptr;
};

}  // namespace tolvane
