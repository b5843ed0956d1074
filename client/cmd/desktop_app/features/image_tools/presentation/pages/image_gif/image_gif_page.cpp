/*
 * Keeps an ordered list of pictures with a duration each, plays them as a preview and hands them
 * to the GIF encoder. The frames, the current place and the settings are the shared state: methods
 * change them first and then redraw through showFrames, or through showFramesState where the
 * number of frames may have changed. The widgets of the filled state come from buildFramesState,
 * so the code that can run earlier checks list_, rows_ or panel_ for null. Playback is a chain of
 * single timers, one per frame shown. Encoding works on a copy of the state taken when the run is
 * prepared.
 */
#include "features/image_tools/presentation/pages/image_gif/image_gif_page.h"

#include "features/image_tools/presentation/pages/composition_common/cached_image_preview.h"
#include "features/image_tools/presentation/pages/composition_common/composition_band.h"
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"
#include "features/image_tools/presentation/pages/composition_common/composition_states.h"
#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_gif/gif_settings_panel.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"
#include "core/picture/shown_picture.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/tool_page/tool_page_colors.h"
#include "features/image_tools/services/gif/gif_maker.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Both colours are functions of the theme rather than fixed values, so whoever draws with them can
// ask again after a theme change.
ChoiceTile::Accent warningAccent()
{
    return {[](const ThemeData& th) { return statusVisualOf(th).warning; },
            [](const ThemeData& th) { return statusVisualOf(th).warningSurface; }};
}

// The current frame on black, fitted.
class FramePreview : public CachedImagePreview {
public:
    // Starts with whatever path it is given; an empty one shows the hint text until setPath brings
    // a frame.
    FramePreview(ThumbnailCache& cache, QString path) : CachedImagePreview(cache, QStringLiteral("gif_preview")), path_(std::move(path))
    {
    }
    // The page calls this on each refresh, also when only a count or a duration changed, so an
    // unchanged path causes no repaint.
    void setPath(const QString& path)
    {
        if (path != path_) {
            path_ = path;
            update();
        }
    }

protected:
    // Draws one of four things over the black box: the hint when there is no path, the fitted
    // picture, the broken-image glyph, or nothing more while a first copy is still being read.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        smoothHints(painter);
        paintRoundedBox(painter, QRectF(rect()), 12, Qt::black);
        QColor muted(Qt::white);
        muted.setAlphaF(0.54);
        if (path_.isEmpty()) {
            lastShown_ = QImage();
            painter.setPen(muted);
            painter.drawText(rect(), Qt::AlignCenter, t("image_tools.gif.no_preview", "添加帧后显示预览"));
            return;
        }
        // Asking for the copy is what gets it read if it is not there yet, so this call comes
        // before the isLoaded check even though its result is then replaced.
        QImage image = cache().image(path_);
        if (!cache().isLoaded(path_)) {
            // Only the last few frames shown are kept: while playback reads the next one, the
            // one before stays rather than a black box between the two.
            image = lastShown_;
        } else {
            lastShown_ = image;
        }
        if (image.isNull()) {
            // Loaded and still null means the picture could not be read, which earns the glyph.
            // Null without being loaded only means that the read is under way and no earlier frame
            // is there to stand in, so the box stays black.
            if (cache().isLoaded(path_)) {
                painter.drawPixmap(QRectF(rect()).center() - QPointF(32, 32),
                                   glyphPixmap(QStringLiteral("broken_image"), 64, muted, devicePixelRatioF()));
            }
            return;
        }
        QSizeF size = image.size();
        // Taking 8 off each dimension leaves at least 4 on every side. In a 400 by 300 box the
        // room is 392 by 292, so a 1920 by 1080 picture is drawn at 392 by 220.5. A picture
        // smaller than the room is enlarged to it.
        size.scale(QSizeF(rect().size()) - QSizeF(8, 8), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QRectF(rect()).center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    }

private:
    QString path_;
    QImage lastShown_;
};

}  // namespace

// picker_ has to take its copy of the shared pointer before inputs_ moves it away. Members are
// initialised in the order the class declares them, not in the order written here, so that
// declaration order matters. The two caches differ in purpose: one reads small square copies for
// the rows, the other larger copies for the preview with a limit on how many are kept.
ImageGifPage::ImageGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(picker),
      inputs_(this, feedback, std::move(picker), StitchActions::formats(),
              [this](QStringList paths) { return addImageFiles(std::move(paths)); }),
      thumbnails_(std::make_unique<ThumbnailCache>(ThumbnailCache::readingAs(
          {.box = {GifFrameRow::kThumbSide, GifFrameRow::kThumbSide}, .fit = PictureFit::fill}))),
      // The preview shows one frame at a time: a copy for every frame would hold the whole list
      // at the preview's size.
      shownFrames_(std::make_unique<ThumbnailCache>(
          ThumbnailCache::readingAs({.box = {ThumbnailCache::kLongSide, ThumbnailCache::kLongSide}}), kShownFramesKept)),
      run_(compositionRun(this,
                          {.start = t("image_tools.gif.generate_gif", "生成 GIF"),
                           .busy = t("image_tools.gif.generating", "生成中..."),
                           .glyph = QStringLiteral("gif"),
                           .doneTitleKey = QStringLiteral("image_tools.gif.generated"),
                           .doneTitleFallback = QStringLiteral("GIF 生成成功！"),
                           .failedKey = QStringLiteral("image_tools.gif.failed"),
                           .failedFallback = QStringLiteral("GIF 生成失败: {error}")},
                          feedback, [this] { return prepareRun(); }))
{
    setObjectName(QStringLiteral("image_gif_page"));
    auto* badge = themedFramedLabel(t("image_tools.landing.badge_full_version", "完整版"),
                                    sizeLook(10, 700, [](const ThemeData& th) { return statusVisualOf(th).warning; }),
                                    [](const ThemeData&) { return QStringLiteral("border: 1px solid palette(mid); border-radius: 10px;"); });
    // The badge's words stand a little further from the title than the bar's views do.
    badge->setContentsMargins(10, 2, 8, 2);
    // The frame comes before states_, which is built on a reference to it.
    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.gif.title", "GIF 动图制作"),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("gif_box"),
                                        .onBack = std::move(onBack),
                                        .titleTrailing = badge});
    frame_->followRun(*run_);
    states_ = std::make_unique<CompositionStates>(
        *frame_,
        inputs_.emptyBody(
            {.inset = {32, 32, 32, 32},
             .accent = warningAccent(),
             .title = t("image_tools.gif.add_images", "添加图片制作 GIF 动图"),
             .subtitle = t("image_tools.gif.drop_hint", "选择多张图片，将按照顺序合成为 GIF 动画\n支持拖拽文件或文件夹（递归扫描）"),
             .glyph = QStringLiteral("gif_box")},
            true),
        compositionClearAction(QStringLiteral("gif_clear_all"), [this] { clearAll(); }));
    // No frames exist yet, so this puts the empty state on show and sets up the run bar.
    showFramesState();
}

// Defaulted here, where the types held by the page's unique_ptr members are complete, as deleting
// them requires.
ImageGifPage::~ImageGifPage() = default;

QString ImageGifPage::totalDurationText() const
{
    // Summed in 64 bits as whole milliseconds, then divided by 1000.0 to keep the fraction: 25
    // frames of 100 ms make 2500 and read as 2.5 seconds.
    qint64 total = 0;
    for (const GifFrameItem& frame : frames_) {
        total += frame.durationMs;
    }
    return tolvane::tr(QStringLiteral("image_tools.gif.total_duration"), QStringLiteral("总时长: {duration} 秒"),
                       {{QStringLiteral("duration"), QString::number(total / 1000.0, 'f', 1)}});
}

// Makes the widgets shown while there are frames: header band, preview beside the list, playback
// band, and the settings panel at the side. It only wires them up; the counts, the preview's path
// and the rows are filled in by showFrames afterwards.
QWidget* ImageGifPage::buildFramesState()
{
    auto* main = inputs_.dropArea();
    // The cast is unchecked, so the drop area's layout must stay a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(main->layout());

    // Header band.
    const auto [header, headerRow] = compositionBand({16, 12, 16, 12}, 12);
    headerRow->addWidget(glyphLabel(QStringLiteral("photo_library"), 16,
                                    [](const ThemeData& th) { return statusVisualOf(th).warning; }));
    frameCount_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700), QStringLiteral("gif_frame_count"));
    headerRow->addWidget(frameCount_);
    totalDuration_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("gif_total_duration"));
    headerRow->addWidget(totalDuration_);
    headerRow->addStretch();
    inputs_.addButtonsTo(headerRow, {.addLabel = t("image_tools.gif.add_frame", "添加帧"),
                                     .addKey = QStringLiteral("gif_add_frame"),
                                     .folderLabel = t("image_tools.gif.add_folder", "添加文件夹"),
                                     .folderKey = QStringLiteral("gif_add_folder")});
    column->addWidget(header);

    // Preview beside the frame list.
    auto* middle = rowLayout({16, 16, 16, 16}, 16);
    previewFrame_ = new HighlightFrame(12, false, warningAccent());
    auto* previewInset = columnLayout(previewFrame_, {2, 2, 2, 2});
    // The path is left empty here and set by showFrames. The widget keeps a reference to the
    // cache, so shownFrames_ has to outlive it.
    auto* preview = new FramePreview(*shownFrames_, QString());
    preview_ = preview;
    previewInset->addWidget(preview);
    middle->addWidget(previewFrame_, 3);
    auto* listCard = new QWidget;
    listCard->setObjectName(QStringLiteral("gif_frame_list_card"));
    listCard->setFixedWidth(260);
    auto* listColumn = columnLayout(listCard, {0, 0, 0, 0});
    listColumn->addWidget(themedLabel(t("image_tools.gif.frame_sequence", "帧序列"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    list_ = new ReorderableCardList(QStringLiteral("gif_frame_list"), 0, {}, [this](int from, int to) { reorderFrame(from, to); },
                                    {.cardGap = 0});
    list_->setAccessibleName(t("image_tools.gif.frame_sequence", "帧序列"));
    // Ties the rows to the list by frame path. A row is made with a path only; its number,
    // duration and current mark come from show, which has to be repeated whenever current_ or the
    // order changes.
    rows_ = std::make_unique<CardsInSightKeeper<GifFrameItem, GifFrameRow>>(
        *list_, CardsInSightKeeper<GifFrameItem, GifFrameRow>::Params{
                    .keyOf = [](const GifFrameItem& frame) { return frame.path; },
                    .make = [this](const GifFrameItem& frame) {
                        return new GifFrameRow(*thumbnails_, frame.path, [this](int at) { removeFrame(at); });
                    },
                    // The rows show the current frame themselves.
                    .show = [this](GifFrameRow& row, const GifFrameItem& frame, int position) {
                        // The current mark is decided by place, not by path, so it is worked out
                        // afresh each time a row is shown.
                        row.setFrame(frame, position, position == current_);
                    },
                    .cardHeight = GifFrameRow::kHeight});
    connect(list_, &ReorderableCardList::cardClicked, this, [this](int row) { selectFrame(row); });
    listColumn->addWidget(list_, 1);
    middle->addWidget(listCard);
    column->addLayout(middle, 1);

    // Playback band.
    const auto [band, controls] = compositionBand({16, 12, 16, 12}, 8);
    controls->addStretch();
    // Captures the surrounding locals by reference, which is fine as it is only called while this
    // method runs. It returns the button so that play and pause can be kept for showFrames.
    const auto control = [&](const char* glyph, const char* key, const char* label, std::function<void()> action,
                             IconButtonVariant variant = IconButtonVariant::standard) {
        // The object name is made from the last part of the translation key:
        // "image_tools.gif.first_frame" gives "gif_first_frame". Renaming a key therefore renames
        // the button too.
        auto* button = appIconButton(variant, QString::fromLatin1(glyph), t(key, label),
                                     QString::fromLatin1(key).section(QLatin1Char('.'), -1).prepend("gif_"));
        connect(button, &QToolButton::clicked, this, std::move(action));
        controls->addWidget(button);
        return button;
    };
    control("skip_previous", "image_tools.gif.first_frame", "首帧", [this] { firstFrame(); });
    control("arrow_back", "image_tools.gif.previous_frame", "上一帧", [this] { previousFrame(); });
    // Play and pause take one place: the one that does not hold is hidden.
    pause_ = control("pause", "image_tools.gif.pause", "暂停", [this] { togglePlayPause(); }, IconButtonVariant::filled);
    play_ = control("play_arrow", "image_tools.gif.play", "播放", [this] { togglePlayPause(); }, IconButtonVariant::filled);
    control("arrow_forward", "image_tools.gif.next_frame", "下一帧", [this] { nextFrame(); });
    control("skip_next", "image_tools.gif.last_frame", "末帧", [this] { lastFrame(); });
    counter_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700), QStringLiteral("gif_counter"));
    controls->addWidget(counter_);
    controls->addStretch();
    column->addWidget(band);

    // The panel never touches the page's state directly. Its changes come back through these three
    // calls, which keeps the frames and the panel's dependent texts in step with the settings.
    GifPanelCallbacks callbacks;
    callbacks.edit = [this](const auto& change) { edit(change); };
    callbacks.onSelectOutputDir = [this] { launchGuarded(selectOutputDir()); };
    callbacks.onFileNameChanged = [this](const QString& name) { setFileName(name); };
    panel_ = new GifSettingsPanel(settings_, fileName_, callbacks);
    return ToolPageFrame::sidePanelBody(main, panel_);
}

// Chooses between the empty and the filled state and refreshes what depends on the number of
// frames. Needed after frames are removed or cleared; a change that keeps the count can use
// showFrames alone.
void ImageGifPage::showFramesState()
{
    const bool any = states_->show(!frames_.isEmpty(), [this] { return buildFramesState(); });
    inputs_.emptyFrame()->setHighlighted(false);
    // Has to follow the show call above, since previewFrame_ is only set once buildFramesState has
    // run.
    inputs_.lightFrame(any ? previewFrame_ : inputs_.emptyFrame());
    if (any) {
        showFrames();
    } else if (rows_) {
        // The rows of an emptied list go with it, or each would hold its widgets for the page's life.
        syncFrameRows();
    }
    runBar_ = keptCompositionRunBar(*frame_, runBar_, run_, frames_.size(), QStringLiteral("gif_generate"), [this] {
        estimatedSize_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("gif_estimated_size"));
        return estimatedSize_;
    });
    // The label is made by the function passed to the run bar, so it can still be null here and
    // its text cannot be set any earlier.
    if (estimatedSize_) {
        estimatedSize_->setText(tolvane::tr(QStringLiteral("image_tools.gif.estimated_size"), QStringLiteral("预计文件大小: {size}"),
                                            {{QStringLiteral("size"), QStringLiteral("~%1 KB").arg(estimateFileSize())}}));
    }
}

// Brings the filled state's widgets up to date with the frames, the current place and playback. It
// does nothing for an empty list or before the widgets exist, so callers need not check. Otherwise
// current_ must be a valid index, because it is used unchecked below.
void ImageGifPage::showFrames()
{
    if (frames_.isEmpty() || !list_) {
        return;
    }
    frameCount_->setText(tolvane::tr(QStringLiteral("image_tools.gif.frames"), QStringLiteral("{count} 帧"),
                                     {{QStringLiteral("count"), QString::number(frames_.size())}}));
    totalDuration_->setText(totalDurationText());
    static_cast<FramePreview*>(preview_)->setPath(frames_.isEmpty() ? QString() : frames_[current_].path);
    syncFrameRows();
    // Read before either button is hidden, because Qt moves the focus away from a widget that gets
    // hidden. The button taking over the place then receives the focus, so pressing the key again
    // still toggles playback.
    QWidget* focused = play_->hasFocus() || pause_->hasFocus() ? (playing_ ? pause_ : play_) : nullptr;
    pause_->setVisible(playing_);
    play_->setVisible(!playing_);
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    // Places count from 0 inside and from 1 on screen: current_ 2 of 12 frames reads "3 / 12".
    counter_->setText(QStringLiteral("%1 / %2").arg(current_ + 1).arg(frames_.size()));
}

void ImageGifPage::syncFrameRows()
{
    // While showingTaken_ is set, only the frames beyond the existing rows are handed over: with
    // 30 rows and 34 frames, mid(30) gives the last four. This relies on the earlier frames being
    // unchanged. In other cases, or with more rows than frames, the whole list is shown anew.
    if (showingTaken_ && rows_->count() <= frames_.size()) {
        rows_->append(frames_.mid(rows_->count()));
    } else {
        rows_->show(frames_);
    }
}

// The one way settings are changed, from the panel as well as from a folder choice. The panel is
// synced last, so it shows the values as they stand after the change.
void ImageGifPage::edit(const std::function<void(GifSettings&)>& change)
{
    const int delay = settings_.frameDelayMs;
    change(settings_);
    // A new global delay overwrites the duration of every frame. Going from 100 to 200 ms with 12
    // frames moves the total from 1.2 to 2.4 seconds. Other settings leave the frames alone and
    // skip this refresh.
    if (settings_.frameDelayMs != delay) {
        for (GifFrameItem& frame : frames_) {
            frame.durationMs = settings_.frameDelayMs;
        }
        showFrames();
    }
    if (panel_) {
        panel_->sync(settings_, fileName_);
    }
}

void ImageGifPage::setFileName(const QString& name)
{
    // Stored as typed, without a sync back to the field; trimming and the fallback name are left
    // to prepareRun.
    fileName_ = name;
}

void ImageGifPage::selectFrame(int index)
{
    // An index outside the list is ignored. A running playback keeps its pending timer and goes on
    // from the chosen frame.
    if (index >= 0 && index < frames_.size()) {
        current_ = index;
        showFrames();
    }
}

void ImageGifPage::reorderFrame(int from, int to)
{
    if (from < 0 || from >= frames_.size()) {
        return;
    }
    // The target is counted with the moved card still in its old place, so a move downwards ends
    // one lower once the card is taken out. With four frames, moving 0 to 4 becomes 3, the last
    // place.
    if (from < to) {
        --to;
    }
    to = std::clamp(to, 0, int(frames_.size()) - 1);
    frames_.move(from, to);
    showFrames();
}

void ImageGifPage::removeFrame(int index)
{
    if (index < 0 || index >= frames_.size()) {
        return;
    }
    frames_.removeAt(index);
    const int n = int(frames_.size());
    // Only needed when the current place fell off the end: with five frames and current_ 4,
    // removing one leaves four and current_ becomes 3. Removing the last frame of all gives 0.
    if (current_ >= n) {
        current_ = std::clamp(n - 1, 0, n);
    }
    // With no frame left there is nothing to time, so playback stops before the empty state is
    // shown.
    if (frames_.isEmpty()) {
        playing_ = false;
        playback_.cancel();
    }
    showFramesState();
}

void ImageGifPage::firstFrame()
{
    current_ = 0;
    showFrames();
}

void ImageGifPage::previousFrame()
{
    // Stepping by hand stops at either end, unlike playback, which wraps around.
    if (current_ > 0) {
        --current_;
    }
    showFrames();
}

void ImageGifPage::nextFrame()
{
    // The size is signed, so an empty list gives -1 here and current_ stays at 0.
    if (current_ < frames_.size() - 1) {
        ++current_;
    }
    showFrames();
}

void ImageGifPage::lastFrame()
{
    // The lower bound keeps current_ at 0 for an empty list, where size minus one would be -1.
    current_ = std::max(0, int(frames_.size()) - 1);
    showFrames();
}

void ImageGifPage::togglePlayPause()
{
    playing_ = !playing_;
    // Cancelled in both directions, so starting again can never leave two timers advancing the
    // frames.
    playback_.cancel();
    if (playing_) {
        scheduleNextFrame();
    }
    showFrames();
}

// Waits out the current frame's duration, moves on by one and calls itself again. The duration is
// read when the timer is set, so a delay changed meanwhile counts from the following frame.
void ImageGifPage::scheduleNextFrame()
{
    if (!playing_) {
        return;
    }
    if (frames_.isEmpty()) {
        playing_ = false;
        return;
    }
    // The timer ends with the page and with every new cycle, so a closed page or a pause stops it.
    playback_ = clock().singleShot(frames_[std::clamp(current_, 0, int(frames_.size()) - 1)].durationMs, this, [this] {
        // Checked again because playback may have stopped or the list emptied while the timer was
        // pending.
        if (!playing_ || frames_.isEmpty()) {
            playing_ = false;
            return;
        }
        // Wraps to the start whatever the loop settings say, as those go to the encoder only:
        // after frame 11 of 12 places, (11 + 1) % 12 is 0. Taking the size now also covers frames
        // removed during the wait.
        current_ = (current_ + 1) % int(frames_.size());
        showFrames();
        scheduleNextFrame();
    });
}

void ImageGifPage::clearAll()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    frames_ = {};
    current_ = 0;
    playing_ = false;
    playback_.cancel();
    // Comes after the state is reset, as it reads the frames, and before the caches are released,
    // so the rows have been synced to the empty list by then. Settings and file name are kept.
    showFramesState();
    thumbnails_->release();
    shownFrames_->release();
}

QCoro::Task<void> ImageGifPage::addImageFiles(QStringList paths)
{
    // loading_ and showTaken_ are passed by address and used while the task runs, so they must
    // live as long as the task does.
    return StitchActions::addNewItems(
        std::move(paths), this, &loading_,
        StitchActions::presentIn(frames_),
        [this] {
            // A frame keeps the delay in force when it was added.
            const int delay = settings_.frameDelayMs;
            return [this, delay](const StitchImageItem& item) {
                frames_.append({item.path, item.fileName, item.width, item.height, delay});
            };
        },
        &showTaken_);
}

QCoro::Task<void> ImageGifPage::selectOutputDir()
{
    // Goes through edit rather than setting the folder directly, so the panel's folder row
    // follows.
    return pickFolderInto(picker_, this, [this](const QString& folder) { edit([&](GifSettings& s) { s.outputDir = folder; }); });
}

// Called when a run is to start. Returning nullopt after the warning means no job; otherwise the
// job carries everything the encoder needs.
std::optional<ToolRunJob<SavedFile>> ImageGifPage::prepareRun()
{
    if (frames_.size() < 2) {
        feedback_.warning(t("image_tools.gif.at_least_2_frames", "请至少添加2帧图片"));
        return std::nullopt;
    }
    // Filled completely here so that the worker reads neither the frames nor the settings, which
    // the user can go on changing. Even the error text is translated now and sent along.
    GifMakerRequest request;
    for (const GifFrameItem& frame : frames_) {
        request.frames.append({frame.path, frame.durationMs});
    }
    request.loopEnabled = settings_.loopEnabled;
    request.loopCount = settings_.loopCount;
    request.resizeEnabled = settings_.resizeEnabled;
    request.targetWidth = settings_.targetWidth;
    request.targetHeight = settings_.targetHeight;
    // Spaces alone count as no name, so "   " is saved under "animation" while " cat " becomes
    // "cat".
    const QString trimmed = fileName_.trimmed();
    request.fileName = trimmed.isEmpty() ? QStringLiteral("animation") : trimmed;
    request.encodingFailedText = t("image_tools.gif.encoding_failed", "GIF 编码失败");
    // The folder is not part of the request yet, as it may only be settled by the job. The first
    // callback stores a folder back into the settings; the second runs on the worker, where the
    // captured request is const and has to be copied before the folder can be set.
    return compositionJob(picker_, this, settings_.outputDir,
                          [this](const QString& folder) { edit([&](GifSettings& s) { s.outputDir = folder; }); },
                          writeOnWorker([request](const QString& folder) {
                              GifMakerRequest into = request;
                              into.outputDir = folder;
                              return GifMaker::createNow(into);
                          }));
}

}  // namespace tolvane
