#pragma once

// The GIF maker: frames collected by file dialog, folder or drop, ordered in a list, played in
// a preview, and encoded into an animated GIF with the panel's delay, looping and size.

#include "features/image_tools/presentation/pages/composition_common/composition_inputs.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/image_gif/gif_frame_row.h"
#include "features/image_tools/presentation/pages/image_gif/gif_state.h"

#include "core/async/once_per_turn.h"
#include "core/async/timer.h"
#include "core/widgets/tool_page/cards_in_sight_keeper.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;

namespace tolvane {

class AppFeedbackNotifier;
class CompositionStates;
class FilePicker;
class GifSettingsPanel;
class HighlightFrame;
class ReorderableCardList;
class ThumbnailCache;
class ToolPageFrame;
class ToolRunBar;

class ImageGifPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEstimatedKbPerFrame = 20;

    ImageGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                 QWidget* parent = nullptr);
    ~ImageGifPage() override;

    const QList<GifFrameItem>& frames() const { return frames_; }
    const GifSettings& settings() const { return settings_; }
    int currentFrameIndex() const { return current_; }
    bool isPlaying() const { return playing_; }
    const ToolRunBase& run() const { return *run_; }
    int estimateFileSize() const { return int(frames_.size()) * kEstimatedKbPerFrame; }
    QString totalDurationText() const;
    ToolPageFrame* frame() const { return frame_; }
    // The panel while frames are shown, else none.
    GifSettingsPanel* settingsPanel() const { return frames_.isEmpty() ? nullptr : panel_; }
    // The rows' copies, each at the size of a row's thumbnail.
    ThumbnailCache& thumbnails() const { return *thumbnails_; }
    // The preview's copies, of the few frames shown last.
    ThumbnailCache& shownFrameCopies() const { return *shownFrames_; }
    static constexpr int kShownFramesKept = 8;

    QCoro::Task<void> addImageFiles(QStringList paths);
    QCoro::Task<void> selectOutputDir();
    // Starts encoding the frames; false when none can start (too few frames: warned).
    bool createGif() { return run_->start(); }
    void selectFrame(int index);
    void reorderFrame(int from, int to);
    void removeFrame(int index);
    void firstFrame();
    void previousFrame();
    void nextFrame();
    void lastFrame();
    void togglePlayPause();
    void clearAll();
    void edit(const std::function<void(GifSettings&)>& change);
    void setFileName(const QString& name);

private:
    // The page's two states, each built once: no frames (the drop zone), and frames (the header,
    // the preview beside the frame list, the playback band and the settings: `buildFramesState`).
    // `showFramesState` shows the one that holds with the page's values set in place;
    // `showFrames` sets those of the frames' state.
    QWidget* buildFramesState();
    void showFramesState();
    void showFrames();
    // A row for each frame in sight, kept by its path while it stays there, set in place, moved
    // with its frame. While an add shows what it took, the frames are new at the end alone: only
    // their count is told (every row set again at each turn made an add of thousands quadratic).
    void syncFrameRows();
    void scheduleNextFrame();
    std::optional<ToolRunJob<SavedFile>> prepareRun();

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<FilePicker> picker_;
    CompositionInputs inputs_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    std::unique_ptr<ThumbnailCache> shownFrames_;
    QList<GifFrameItem> frames_;
    QSet<QString> loading_;
    // The frames taken while files load are shown once a turn.
    OncePerTurn showTaken_{this, [this] {
        showingTaken_ = true;
        showFramesState();
        showingTaken_ = false;
    }};
    bool showingTaken_ = false;
    GifSettings settings_;
    QString fileName_;
    int current_ = 0;
    bool playing_ = false;
    ToolRun<SavedFile>* run_;
    Timer playback_;

    ToolPageFrame* frame_;
    std::unique_ptr<CompositionStates> states_;
    GifSettingsPanel* panel_ = nullptr;
    QLabel* frameCount_ = nullptr;
    QLabel* totalDuration_ = nullptr;
    HighlightFrame* previewFrame_ = nullptr;
    QWidget* preview_ = nullptr;  // the current frame, fitted
    ReorderableCardList* list_ = nullptr;
    // The rows of the frames in sight, made with the list.
    std::unique_ptr<CardsInSightKeeper<GifFrameItem, GifFrameRow>> rows_;
    QToolButton* play_ = nullptr;
    QToolButton* pause_ = nullptr;
    QLabel* counter_ = nullptr;
    ToolRunBar* runBar_ = nullptr;
    QLabel* estimatedSize_ = nullptr;
};

}  // namespace tolvane
