/*
 * Lets the user gather images by drop, file dialog or folder dialog, runs recognition over them
 * and shows the selected one in detail. The batch provider owns the list, options and progress:
 * input handlers only change it, and its notifications lead to sync(), which brings the widgets in
 * line. Scanning files and recognising are coroutines that can outlast the page, so they must
 * check that it still exists, or do without it, after each wait. One thumbnail cache serves both
 * the tiles and the detail panel.
 */
#include "features/plugin_settings/image/unified_recognition_page.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/state/image/batch_recognition_notifier.h"
#include "features/plugin_settings/image/debug_options_panel.h"
#include "features/plugin_settings/image/image_plugin_text.h"
#include "features/plugin_settings/image/ocr_image_grid.h"
#include "features/plugin_settings/image/ocr_thumbnail_cache.h"
#include "features/plugin_settings/image/selected_image_panel.h"

#include "features/image_tools/local_tools/optimization/compress_actions.h"
#include "core/image_codec/raster/raster_image.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/bounded_file_read.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Page width from which the two panels stand side by side: 900 does, 899 puts them one above the
// other.
constexpr int kSideBySideFrom = 900;
// The list's least height where the panels stand one above the other: its header and a row of images.
constexpr int kListMinimumHeight = 180;

// Kept out of the coroutines, whose braced argument lists the compiler trips over.
QString scanLimitText()
{
    return tolvane::tr(QStringLiteral("plugin_manager.image.scan_limit_reached"), std::nullopt,
        {{QStringLiteral("count"), CompressActions::kMaxScannedFiles}});
}

// The text shown is what publicErrorMessage makes of the exception, not the exception's own
// wording.
QString failureText(const char* name, const std::exception_ptr& failure)
{
    return imagePluginText(name, {{QStringLiteral("error"), publicErrorMessage(failure)}});
}

QString tooLargeSkippedText(const QStringList& names)
{
    return tolvane::tr(QStringLiteral("plugin_manager.image.files_too_large"),
        QStringLiteral("已跳过 {count} 个过大的文件（最大支持 {limit} MB）：{names}"),
        {{QStringLiteral("count"), int(names.size())}, {QStringLiteral("limit"), wholeMegabytes(kRasterFileBytesLimit)},
            {QStringLiteral("names"), joinedList(names)}});
}

QString imagesAddedText(int count)
{
    return tolvane::tr(QStringLiteral("plugin_manager.image.images_added"), std::nullopt, {{QStringLiteral("count"), count}});
}

} // namespace

// Builds the lasting widgets once; later only the tile grid and the contents of selected_ are
// replaced. Everything sync() touches has to exist before the call at the end.
UnifiedRecognitionPage::UnifiedRecognitionPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("ocr_unified_recognition"));
    fillWithThemeSurface(this);
    // Side by side the two panels fill the page and scroll each by itself; one above the other
    // they keep the height of their parts and the page scrolls as a whole.
    pageScroll_ = framelessScrollArea();
    pageScroll_->setObjectName(QStringLiteral("ocr_debug_page_scroll"));
    pageScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnLayout(this, {0, 0, 0, 0}, 0)->addWidget(pageScroll_);
    auto* body = new QWidget;
    fillWithThemeSurface(body);
    split_ = new QBoxLayout(QBoxLayout::LeftToRight, body);
    split_->setContentsMargins(0, 0, 0, 0);
    split_->setSpacing(0);
    pageScroll_->setWidget(body);

    auto* left = new QWidget;
    left_ = left;
    auto* leftColumn = columnLayout(left, {16, 16, 16, 16}, 12);
    ToolFileInput::Options zone;
    zone.title = imagePluginText("drop_prompt");
    zone.subtitle = imagePluginText("drop_support_hint");
    zone.glyph = QStringLiteral("upload");
    zone.onPickFiles = [this] { launchGuarded(pickFiles()); };
    zone.onPickFolder = [this] { launchGuarded(pickFolder()); };
    zone.acceptedTypes = ocrImageExtensions();
    zone.onFilesDropped = [this](const QStringList& paths) { addDroppedPaths(paths); };
    // As high as its icon, title, hint, buttons and formats: never cut by the list under it.
    zone.fitsItsParts = true;
    auto* dropZone = new ToolFileInput(kit::imageInputOptions(zone, scope_.read(appFeedbackProvider)));
    dropZone->setMinimumHeight(200);
    leftColumn->addWidget(dropZone);
    auto* gridScroll = framelessScrollArea();
    gridScroll->setMinimumHeight(kListMinimumHeight);
    auto* gridBox = new QWidget;
    fillWithThemeSurface(gridBox);
    grid_ = columnLayout(gridBox, {0, 0, 0, 0});
    gridHeader_ = new QWidget;
    auto* header = rowLayout(gridHeader_, {0, 0, 0, 0}, 0);
    header->addWidget(glyphLabel(QStringLiteral("collections"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addSpacing(8);
    header->addWidget(themedLabel(imagePluginText("image_list"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    header->addSpacing(8);
    auto* countBadge = new TintedBox(
        [](const ThemeData& t) {
            // A theme may leave the container colour unset. The count's text falls back in the
            // same way, from onPrimaryContainer to onPrimary, so change the two together to keep
            // the text readable on the badge.
            return t.colorScheme.primaryContainer.isValid() ? t.colorScheme.primaryContainer : t.colorScheme.primary;
        },
        12);
    auto* countRow = rowLayout(countBadge, {8, 2, 8, 2});
    count_ = themedLabel({}, sizeLook(12, 400, [](const ThemeData& t) {
        return t.colorScheme.onPrimaryContainer.isValid() ? t.colorScheme.onPrimaryContainer : t.colorScheme.onPrimary;
    }), QStringLiteral("ocr_debug_count"));
    countRow->addWidget(count_);
    header->addWidget(countBadge);
    header->addStretch(1);
    clear_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("plugin_manager.clear")), QStringLiteral("ocr_debug_clear"));
    setButtonGlyph(clear_, QStringLiteral("clear_all"), [](const ThemeData& t) { return t.colorScheme.error; });
    connect(clear_, &QPushButton::clicked, this, [this] { scope_.read(batchRecognitionProvider).clearImages(); });
    header->addWidget(clear_);
    grid_->addWidget(gridHeader_);
    grid_->addSpacing(8);
    emptyState_ = new EmptyState(AppIcon::image, imagePluginText("no_images"), imagePluginText("no_images_hint"));
    grid_->addWidget(emptyState_);
    grid_->addStretch(1);
    gridScroll->setWidget(gridBox);
    // The list alone has a stretch, so it takes the spare height while the drop zone, the bar and
    // the buttons keep theirs.
    leftColumn->addWidget(gridScroll, 1);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ocr_debug_progress"));
    // A thousand steps let the bar move smoothly for a share from 0 to 1; sync() multiplies by the
    // same number.
    progress_->setRange(0, 1000);
    leftColumn->addWidget(progress_);
    auto* actions = new QHBoxLayout;
    continueOnError_ = new QCheckBox(imagePluginText("continue_on_error"));
    continueOnError_->setObjectName(QStringLiteral("ocr_debug_continue_on_error"));
    preserveOrder_ = new QCheckBox(imagePluginText("preserve_order"));
    preserveOrder_->setObjectName(QStringLiteral("ocr_debug_preserve_order"));
    // Each box hands over its own value and nullopt in the other's place. These handlers are for
    // the user's clicks; sync() blocks the signals when it sets the boxes.
    connect(continueOnError_, &QCheckBox::toggled, this,
        [this](bool on) { scope_.read(batchRecognitionProvider).updateBatchParams(on, std::nullopt); });
    connect(preserveOrder_, &QCheckBox::toggled, this,
        [this](bool on) { scope_.read(batchRecognitionProvider).updateBatchParams(std::nullopt, on); });
    actions->addWidget(continueOnError_);
    actions->addWidget(preserveOrder_);
    actions->addStretch(1);
    start_ = appButton(ButtonVariant::filled, imagePluginText("recognize"), QStringLiteral("ocr_debug_start"));
    start_->setMinimumWidth(132);
    start_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(start_, &QPushButton::clicked, this, [this] { startRecognition(); });
    actions->addWidget(start_);
    leftColumn->addLayout(actions);
    split_->addWidget(left, 2);

    auto* rightScroll = framelessScrollArea();
    rightScroll_ = rightScroll;
    rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* right = new QWidget;
    fillWithThemeSurface(right);
    auto* rightColumn = columnLayout(right, {16, 16, 16, 16}, 16);
    // The panel gets the options once, at construction. From then on changes run from it to the
    // provider, and sync() writes nothing back to it.
    rightColumn->addWidget(new DebugOptionsPanel(scope_.read(batchRecognitionProvider).state().uiOptions,
        [this](const OcrRecognitionOptions& options) { scope_.read(batchRecognitionProvider).updateOptions(options); }));
    auto* selectedBox = new QWidget;
    selected_ = columnLayout(selectedBox, {0, 0, 0, 0}, 12);
    rightColumn->addWidget(selectedBox);
    rightColumn->addStretch(1);
    rightScroll->setWidget(right);
    split_->addWidget(rightScroll, 3);

    // Needed before the first sync(), which reaches it through rebuildGrid() and
    // rebuildSelected().
    pictures_ = new OcrThumbnailCache(this);
    connect(pictures_, &OcrThumbnailCache::decoded, this, [this](const QString& id) {
        const BatchRecognitionState& state = scope_.read(batchRecognitionProvider).state();
        // The selection may have moved on, or the list shrunk, since the decode began, so the
        // index is checked afresh. A picture finished for an item that is not selected leaves the
        // panel alone.
        if (state.selectedIndex >= 0 && state.selectedIndex < state.images.size() && state.images[state.selectedIndex]->id == id) {
            rebuildSelected();
        }
    });
    watching_ = scope_.listen(batchRecognitionProvider, this, [this] { sync(); });
    // The provider outlives the page and may already hold images, so its present state is shown
    // without waiting for a notification.
    sync();
}

// Chooses the arrangement from the new width and sets the direction, the stretches and the minimum
// heights together. The stretches are shares of different axes: side by side, 1000 pixels split
// into about 400 and 600, while one above the other it is the height that is shared 3 to 4.
void UnifiedRecognitionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool side = event->size().width() >= kSideBySideFrom;
    split_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    split_->setStretch(0, side ? 2 : 3);
    split_->setStretch(1, side ? 3 : 4);
    // One above the other, the images take at least the height of their parts (the zone whole,
    // the list, the start button at its own height) and the options theirs.
    if (side) {
        // Clears what the other arrangement set. If the options kept their full height as a
        // minimum, the page would grow and scroll as a whole instead of the panel scrolling by
        // itself.
        left_->setMinimumHeight(0);
        rightScroll_->setMinimumHeight(0);
    } else {
        left_->setMinimumHeight(left_->minimumSizeHint().height());
        const QWidget* options = rightScroll_->widget();
        const int width = event->size().width();
        // Here the options span the whole page, so its width decides how high their wrapping parts
        // become. Contents without a height for width fall back to their size hint.
        rightScroll_->setMinimumHeight(options->hasHeightForWidth() ? options->heightForWidth(width) : options->sizeHint().height());
    }
}

void UnifiedRecognitionPage::showError(const QString& text)
{
    scope_.read(appFeedbackProvider).error(text);
}

QCoro::Task<void> UnifiedRecognitionPage::pickFiles()
{
    QPointer self(this);
    const auto picker = scope_.read(filePickerProvider);
    QStringList paths;
    std::exception_ptr failure;
    try {
        QCoro::Task<QStringList> picking = picker->pickFiles(ocrImageExtensions(), true, this);
        paths = co_await std::move(picking);
    } catch (...) {
        // The failure is only kept here, so that the check for a destroyed page comes before
        // either outcome touches the members.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // An empty choice without a failure, as after a cancelled dialog, ends quietly.
    if (failure) {
        showError(failureText("select_failed", failure));
    } else if (!paths.isEmpty()) {
        co_await addPaths(paths, false);
    }
}

QCoro::Task<void> UnifiedRecognitionPage::pickFolder()
{
    QPointer self(this);
    const auto picker = scope_.read(filePickerProvider);
    std::optional<QString> folder;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<QString>> picking = askFolder(picker, this);
        folder = co_await std::move(picking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        showError(failureText("select_folder_failed", failure));
    } else if (folder) {
        // Passed on as a list of one, so a picked folder is resolved in the same way as a dropped
        // one.
        const QStringList paths(*folder);
        co_await addPaths(paths, true);
    }
}

void UnifiedRecognitionPage::addDroppedPaths(const QStringList& paths)
{
    launchGuarded(addPaths(paths, false));
}

// Shared end of the two dialogs and the drop: resolves and reads on a worker, then reports and
// adds back in the page. The paths are taken by value because the caller's list may be gone once
// this suspends. The flag changes only what is said when no image is found.
QCoro::Task<void> UnifiedRecognitionPage::addPaths(QStringList paths, bool fromFolderPicker)
{
    QPointer self(this);
    struct Found {
        QList<ImageItemPtr> items;
        bool bounded = false;
        QStringList tooLarge;
    };
    // Folders are walked once per real folder and stop at the tools' bound.
    // Built outside the co_await: the compiler mishandles a capturing lambda inside one.
    auto scan = [paths] {
        const QStringList files = CompressActions::resolveDroppedPathsNow(paths, ocrImageExtensions());
        Found found;
        found.items = imageItemsFromFilesNow(files, 0, &found.tooLarge);
        // A list as long as the bound is taken as cut short.
        found.bounded = files.size() >= CompressActions::kMaxScannedFiles;
        return found;
    };
    QCoro::Task<Found> scanning = runOnWorker(std::move(scan));
    const Found found = co_await std::move(scanning);
    // The page can be closed while the worker reads; from here on scope_ is reached through it.
    if (!self) {
        co_return;
    }
    // Both warnings come before the test for an empty result, so a choice made up only of too
    // large files is still explained. With five files picked, one too large and the others read,
    // the user gets a warning naming the one and then a success message counting four.
    if (found.bounded) {
        scope_.read(appFeedbackProvider).warning(scanLimitText());
    }
    if (!found.tooLarge.isEmpty()) {
        scope_.read(appFeedbackProvider).warning(tooLargeSkippedText(found.tooLarge));
    }
    if (found.items.isEmpty()) {
        // Only a picked folder gets this error; files picked or dropped that yield no item end
        // without it.
        if (fromFolderPicker) {
            showError(imagePluginText("folder_no_images"));
        }
        co_return;
    }
    scope_.read(batchRecognitionProvider).addImages(found.items);
    scope_.read(appFeedbackProvider).success(imagesAddedText(int(found.items.size())));
}

void UnifiedRecognitionPage::startRecognition()
{
    // Without this an empty list would be marked as processing and go to recognizeBatch, since
    // only a list of exactly one takes the other branch in run().
    if (scope_.read(batchRecognitionProvider).state().images.isEmpty()) {
        return;
    }
    launchGuarded(run());
}

QCoro::Task<void> UnifiedRecognitionPage::run()
{
    QPointer self(this);
    // What follows, callbacks and guard included, uses these local references and never the page's
    // members, so the run can go on after the page is destroyed.
    ProviderContainer& scope = scope_;
    auto& batch = scope.read(batchRecognitionProvider);
    batch.startProcessing();
    // Ended on every way out, a failure included: a run left marked as going keeps the start
    // button, the batch options and clearing disabled until the app restarts. The notifier lives
    // as long as the app; the failure itself goes on to the guarded launcher's log.
    const auto ended = qScopeGuard([&batch] { batch.endProcessing(); });
    // A copy, taken once: changes to the list or the options during the run do not reach it.
    const BatchRecognitionState state = batch.state();
    // The service lives in the coroutine's frame and so lasts until the recognition awaited below
    // is over.
    OcrRecognitionService service(scope, state.uiOptions, state.continueOnError, state.preserveOrder,
        [&scope](const QString& text) { scope.read(appFeedbackProvider).error(text); },
        [&batch] { batch.notifyStateChanged(); });
    if (state.images.size() == 1) {
        auto recognizing = service.recognizeSingle(state.images.first());
        co_await std::move(recognizing);
        // The single call takes no progress callback, so the finished count of 1 and the full
        // share are set by hand.
        batch.updateProgress(1, 1);
    } else {
        // The callback receives the share first and the count second, while updateProgress takes
        // them the other way round.
        auto recognizing = service.recognizeBatch(state.images, [&batch](double progress, int completed) {
            batch.updateProgress(completed, progress);
        });
        co_await std::move(recognizing);
    }
}

// Brings the widgets in line with the provider's state, at construction and after each
// notification. The bar, boxes and start button are refreshed every time, the costlier tiles and
// detail panel only on a new revision.
void UnifiedRecognitionPage::sync()
{
    const BatchRecognitionState& state = scope_.read(batchRecognitionProvider).state();
    progress_->setVisible(state.isProcessing);
    // With 3 of 8 done and a share of 0.375 the bar stands at 375 of 1000, and its text reads "3 /
    // 8" instead of a percentage.
    progress_->setValue(int(state.progress * 1000));
    progress_->setFormat(QStringLiteral("%1 / %2").arg(state.completedCount).arg(state.images.size()));
    // Without blocking, setChecked would fire toggled and send the value straight back to the
    // provider as if the user had clicked.
    continueOnError_->blockSignals(true);
    continueOnError_->setChecked(state.continueOnError);
    continueOnError_->blockSignals(false);
    preserveOrder_->blockSignals(true);
    preserveOrder_->setChecked(state.preserveOrder);
    preserveOrder_->blockSignals(false);
    continueOnError_->setEnabled(!state.isProcessing);
    preserveOrder_->setEnabled(!state.isProcessing);
    start_->setEnabled(!state.images.isEmpty() && !state.isProcessing);
    // Processing wins over the count. An empty list also gets the batch wording, with a count of
    // 0, on a button disabled just above.
    start_->setText(state.isProcessing ? imagePluginText("processing")
            : state.images.size() == 1 ? imagePluginText("recognize")
                                       : tolvane::tr(QStringLiteral("plugin_manager.image.batch_count"), std::nullopt,
                                           {{QStringLiteral("count"), int(state.images.size())}}));
    if (state.revision != shownRevision_) {
        shownRevision_ = state.revision;
        rebuildGrid();
        rebuildSelected();
    }
}

void UnifiedRecognitionPage::rebuildGrid()
{
    const BatchRecognitionState& state = scope_.read(batchRecognitionProvider).state();
    gridHeader_->setVisible(!state.images.isEmpty());
    emptyState_->setVisible(state.images.isEmpty());
    count_->setText(tolvane::tr(QStringLiteral("plugin_manager.image.image_count"), std::nullopt,
                                {{QStringLiteral("count"), int(state.images.size())}}));
    clear_->setEnabled(!state.images.isEmpty() && !state.isProcessing);
    QSet<QString> listed;
    for (const ImageItemPtr& item : state.images) {
        listed.insert(item->id);
    }
    // Runs before the new grid asks for pictures, so those of removed items are released and their
    // unfinished decodes are dropped on arrival.
    pictures_->retainOnly(listed);
    if (tiles_) {
        retireWidget(tiles_);
        // Has to be cleared because an empty list returns below without a new grid; the next
        // rebuild would otherwise retire the old one again.
        tiles_ = nullptr;
    }
    if (state.images.isEmpty()) {
        return;
    }
    tiles_ = new OcrImageGrid(
        state.images, state.selectedIndex, state.isProcessing, *pictures_,
        [this](int i) { scope_.read(batchRecognitionProvider).selectImage(i); },
        [this](int i) { scope_.read(batchRecognitionProvider).removeImage(i); });
    // Position 3 follows the header, the spacing and the empty state and comes before the stretch,
    // which keeps the tiles at the top. Adding or removing an item above them in grid_ shifts this
    // number.
    grid_->insertWidget(3, tiles_);
}

void UnifiedRecognitionPage::rebuildSelected()
{
    // showSelectedImage only appends, so the previous cards go first. The folded state is kept in
    // foldedCards_, outside the cards, and is handed to each new set.
    clearLayout(selected_);
    showSelectedImage(selected_, scope_.read(batchRecognitionProvider).state(), *pictures_, &foldedCards_);
}

} // namespace tolvane
