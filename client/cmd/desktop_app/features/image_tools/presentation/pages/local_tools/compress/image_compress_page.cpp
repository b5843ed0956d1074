/*
 * Runs the page that compresses a batch of images, from picking them to showing the outputs. Files
 * come in by drop, file dialog or folder scan, and these ways meet in addPaths, which appends to
 * the list in state_. The page's choices and results live in state_; showState picks the drop
 * zone, the list or the results from it, and the updated signal refreshes the bound labels and
 * settings. A start goes through prepareRun, which hands the run callbacks over the live list;
 * these mark each file's tile, and endRun turns the page to the results.
 */
#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"

#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/local_tools/optimization/compress_actions.h"
#include "features/image_tools/local_tools/optimization/image_compress_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/widgets/batch_result_card.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "features/image_tools/presentation/widgets/image_grid_tile.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feature_views/file_list_header.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

namespace {

// The colour is looked up from the theme given at each call, so no fixed colour is held here.
ColorFn successColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// The tiles of the list and of the results: as wide as 240 at most, 0.85 as wide as high.
constexpr FileTileShape kTileShape{.maxTileWidth = 240, .spacing = 12, .aspect = 0.85};

// A file's tile in the list: its progress while the run is on it, removable outside a run.
ImageGridTile listedTile(const CompressFile& file, bool removable)
{
    // A value built from the file alone, apart from removable, which the caller works out from the
    // run. The tile keeps nothing between calls, so the file record stays the one source of what
    // is drawn.
    return {.fileName = file.name, .size = file.size, .format = file.extension,
            .isProcessing = file.status == CompressStatus::processing, .progress = double(file.progress),
            .isCompleted = file.status == CompressStatus::completed, .hasError = file.status == CompressStatus::failed,
            .resultSize = file.compressedSize, .removable = removable};
}

// A file's tile among the results: its output where it was written.
ImageGridTile resultTile(const CompressFile& file)
{
    // Processing, progress and removable are left at their defaults: among the results a file is
    // told apart only by completed or failed.
    return {.fileName = file.name, .size = file.size, .format = file.extension,
            .isCompleted = file.status == CompressStatus::completed, .hasError = file.status == CompressStatus::failed,
            .resultSize = file.compressedSize};
}

// The path is a file's identity on this page: it keys the tiles and is what removeFile matches on.
// Names may repeat across folders, so they could not serve for this.
QString pathOf(const CompressFile& file)
{
    return file.path;
}

QString nameOf(const CompressFile& file)
{
    return file.name;
}

}  // namespace

// The run is made in the initializer list because isProcessing and the tiles read it. In the body
// the order counts: frame_ must be filled before showState puts content into it and before
// buildPanel hands it the settings. The run's prepare and onEnd callbacks hold this page, and the
// run is made with the page as its parent.
ImageCompressPage::ImageCompressPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      run_(new ToolRun<ToolBatchTally>(
          batchRunSpec(feedback,
                       {.allDone = batchCountsText("image_tools.compress.complete_total", "压缩完成！共 {success} 个文件"),
                        .someFailed = batchCountsText("image_tools.compress.compress_complete", "压缩完成！成功 {success} 个，失败 {failed} 个"),
                        // Every file failed: an error, with the failed files still listed.
                        .allFailed = batchCountsText("image_tools.compress.failed_summary", "批量压缩失败：{failed} 个文件未处理"),
                        .cancelled = batchCountsText("image_tools.compress.cancelled", "已取消批量压缩，已完成 {success} 个文件"),
                        .nothingDone = batchCountsText("image_tools.compress.complete_total", "压缩完成！共 {success} 个文件")},
                       {.texts = {.start = t("image_tools.compress.start_compress", "开始压缩"),
                                  .busy = t("image_tools.compress.processing", "压缩中..."),
                                  .glyph = QStringLiteral("compress"),
                                  .cancel = t("image_tools.common.cancel", "取消")},
                        .cancel = ToolRunCancel::cooperative,
                        .prepare = [this] { return prepareRun(); },
                        .onEnd = [this](const ToolRunState<ToolBatchTally>& state) { endRun(state); }}),
          this))
{
    setObjectName(QStringLiteral("image_compress_page"));
    // A run's phase shows on the parts in place: the tiles offer their remove marks only
    // outside a run; the bar follows the run itself.
    redrawOnRunPhase(*run_, this, [this] {
        // listTiles_ is null until the first file list is built. The refresh is needed because
        // whether a tile can be removed comes from the run and not from CompressFile, so syncing
        // unchanged files would not tell the tiles of it.
        showState();
        if (listTiles_) {
            listTiles_->refreshAll();
        }
    });
    frame_ = fillToolPage(this, {.title = t("image_tools.compress.title", "智能压缩"),
                                 .subtitle = t("image_tools.compress.subtitle", "在保持画质的同时减小文件大小"),
                                 .glyph = QStringLiteral("compress"),
                                 .onBack = std::move(onBack)});
    frame_.frame->followRun(*run_);
    showState();
    buildPanel();
}

FileTiles<CompressFile>* ImageCompressPage::listedTiles()
{
    // Every callback asks isProcessing() when it is called, not when the tiles are made, so the
    // same tiles serve before, during and after a run.
    return new FileTiles<CompressFile>(
        {.keyOf = pathOf,
         .spokenName = nameOf,
         .shownTexts = [this](const CompressFile& file) { return listedTile(file, !isProcessing()).shownTexts(); },
         .picturePath = pathOf,
         .pictureArea = &ImageGridTile::pictureArea,
         .paint = [this](const FileTilePaint& paint, const CompressFile& file) { listedTile(file, !isProcessing()).paint(paint); },
         .remove = {.area = [this](const CompressFile& file, const QRectF& tile) -> std::optional<QRectF> {
                        // The same test that draws the mark decides whether it has an area, so a
                        // tile without a visible mark offers nothing to click.
                        if (!listedTile(file, !isProcessing()).showsRemoveMark()) {
                            return std::nullopt;
                        }
                        return ImageGridTile::removeArea(tile);
                    },
                    .run = [this](const CompressFile& file) { removeFile(file.path); }}},
        this);
}

FileTiles<CompressFile>* ImageCompressPage::resultTiles()
{
    // These tiles have no remove action and don't depend on the run. The picture is the written
    // output; a file that failed has no outputPath and shows its source instead.
    return new FileTiles<CompressFile>(
        {.keyOf = pathOf,
         .spokenName = nameOf,
         .shownTexts = [](const CompressFile& file) { return resultTile(file).shownTexts(); },
         .picturePath = [](const CompressFile& file) { return file.outputPath.value_or(file.path); },
         .pictureArea = &ImageGridTile::pictureArea,
         .paint = [](const FileTilePaint& paint, const CompressFile& file) { resultTile(file).paint(paint); }},
        this);
}

void ImageCompressPage::removeFile(const QString& path)
{
    // Matched by path and not by index, so the call holds whatever has moved in the list. When the
    // last file goes, showState falls back to the drop zone and hides the bottom bar.
    state_.files.removeIf([&](const CompressFile& f) { return f.path == path; });
    showState();
}

// Brings the whole page in line with state_; call it after changing the files or resultsShown. It
// can be called repeatedly, since each part is built once, on first need, and only synced
// afterwards.
void ImageCompressPage::showState()
{
    // Results win over the list, and the list over the drop zone. Choosing also builds: the call
    // to results() or fileList() makes the part if needed and syncs its tiles, so the pointers
    // checked below may have just been set.
    QWidget* shown = state_.resultsShown ? results() : !state_.files.isEmpty() ? fileList() : dropZone();
    // A list not shown holds no file: its tiles and their pictures go with the files.
    if (listTiles_ && state_.files.isEmpty()) {
        listTiles_->sync({});
    }
    if (resultTiles_ && !state_.resultsShown) {
        resultTiles_->sync({});
    }
    frame_.showKeptContent(shown);
    if (shown == results_) {
        // An action the card made for this batch alone is reached by Tab where the card stands.
        placeTabStopsWhereHeld(resultCard_);
    }
    // The start bar belongs to the list alone. It is built with the first files and from then on
    // only hidden and shown, so it is null as long as no file has been added.
    const bool withBar = !state_.files.isEmpty() && !state_.resultsShown;
    if (withBar && !bottomBar_) {
        buildBottomBar();
    }
    if (bottomBar_) {
        bottomBar_->setVisible(withBar);
    }
    // Emitted last, when the parts built in this same call are already bound and can follow it.
    emit updated();
}

QWidget* ImageCompressPage::dropZone()
{
    // Built once and kept. Its callbacks start coroutines, which is why each goes through
    // launchGuarded instead of being called plainly.
    if (!dropZone_) {
        ToolFileInput::Options zone;
        zone.title = t("image_tools.compress.add_images", "添加需要压缩的图片");
        zone.subtitle = t("image_tools.compress.drop_subtitle", "支持拖放或点击选择文件");
        zone.glyph = QStringLiteral("compress");
        zone.onPickFiles = [this] { launchGuarded(pickFiles()); };
        zone.onPickFolder = [this] { launchGuarded(pickFolder()); };
        zone.allowMultiple = true;
        zone.acceptedTypes = CompressActions::compressFormats().labels;
        zone.onFilesDropped = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); };
        dropZone_ = new ToolFileInput(kit::imageInputOptions(zone, feedback_));
    }
    return dropZone_;
}

QWidget* ImageCompressPage::fileList()
{
    if (!fileList_) {
        auto* body = new QWidget;
        auto* column = columnLayout(body, {0, 0, 0, 0}, 12);
        auto* header = new FileListHeader(int(state_.files.size()), [this] { launchGuarded(pickFiles()); }, [this] { clearFiles(); });
        // The header lives as long as the page's list part, so its count follows the updated
        // signal; the number given to the constructor is only the first one.
        bindValue(header, updates(), [this] { return int(state_.files.size()); }, &FileListHeader::setCount);
        column->addWidget(header);
        listTiles_ = listedTiles();
        auto* listView = new FileTileView(listTiles_, kTileShape, QStringLiteral("compress_file_tiles"));
        listView->setAccessibleName(t("image_tools.compress.file_tiles", "待压缩的图片"));
        column->addWidget(listView);
        column->addStretch(1);
        fileList_ = framelessScrollAreaOf(body);
    }
    // Outside the building branch on purpose: the kept view must take the current files on each
    // showing, not just the first.
    listTiles_->sync(state_.files);
    return fileList_;
}

QWidget* ImageCompressPage::results()
{
    // The totals are counted afresh from the files on each call. With one file of 1000 bytes
    // compressed to 400 and one of 500 bytes that failed, the card gets 2 files, 1 success, 1500
    // bytes before and 900 after.
    BatchResult card;
    card.totalCount = state_.files.size();
    for (const CompressFile& file : state_.files) {
        card.successCount += file.status == CompressStatus::completed ? 1 : 0;
        card.originalSize += file.size;
        // A file without a compressed size counts at its original size, so failed and unreached
        // files add nothing to the saving.
        card.processedSize += file.compressedSize.value_or(file.size);
    }
    if (!state_.files.isEmpty() && state_.files.first().outputPath) {
        // The path is copied into the action, which therefore doesn't reach into the list when it
        // is pressed later.
        const QString first = *state_.files.first().outputPath;
        card.onOpenFolder = [first] { launchGuarded(FileUtilsService::instance().revealInExplorer(first)); };
    }
    if (!results_) {
        auto* body = new QWidget;
        auto* column = columnLayout(body, {0, 0, 0, 0}, 16);
        resultCard_ = batchResultCard(card);
        column->addWidget(resultCard_);
        auto* failedItems = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return th.colorScheme.error; }),
                                        QStringLiteral("compress_failed_items"));
        // Room for two lines of text and a small margin, so a long list of failures can't push the
        // result tiles down the page.
        failedItems->setMaximumHeight(failedItems->fontMetrics().lineSpacing() * 2 + 4);
        bindText(failedItems, updates(), [this] {
            return t("image_tools.common.failed_items", "失败项: {items}", {{QStringLiteral("items"), shortFailedItems(state_.failedItems)}});
        });
        bindShown(failedItems, updates(), [this] { return !state_.failedItems.isEmpty(); });
        column->addWidget(failedItems);
        resultTiles_ = resultTiles();
        auto* resultView = new FileTileView(resultTiles_, kTileShape, QStringLiteral("compress_result_tiles"));
        resultView->setAccessibleName(t("image_tools.compress.result_tiles", "压缩结果"));
        column->addWidget(resultView);
        QPushButton* more = appButton(ButtonVariant::filled, t("image_tools.compress.continue_compress", "继续压缩"),
                                      QStringLiteral("compress_continue"));
        // Going on means starting over: clearing drops the files and the results together and
        // brings back the drop zone.
        connect(more, &QPushButton::clicked, this, [this] { clearFiles(); });
        column->addWidget(more, 0, Qt::AlignLeft);
        column->addStretch(1);
        results_ = framelessScrollAreaOf(body);
    } else {
        // A later batch reuses the card with new content. The failed items' label needs no such
        // step, as it is bound to the updated signal.
        resultCard_->setContent(batchResultContent(std::move(card)));
    }
    resultTiles_->sync(state_.files);
    return results_;
}

void ImageCompressPage::buildPanel()
{
    // Read only for the controls' first values; later changes reach the bound controls through the
    // updated signal.
    const ImageCompressPageState& s = state_;
    // Nine divisions between 10 and 100 make steps of 10, so each preset (40, 60, 80, 100) falls
    // on a step and the cast to int loses nothing there.
    auto* quality = new SliderSettingTile({.label = t("image_tools.compress.quality_label", "质量"),
                                           .value = double(s.quality),
                                           .min = 10,
                                           .max = 100,
                                           .divisions = 9,
                                           .unit = QStringLiteral("%"),
                                           .onChanged = [this](double v) { setQuality(int(v)); },
                                           .presets = {{t("image_tools.compress.quality_low", "低"), 40},
                                                       {t("image_tools.compress.quality_medium", "中"), 60},
                                                       {t("image_tools.compress.quality_high", "高"), 80},
                                                       {t("image_tools.compress.quality_max", "最高"), 100}},
                                           .key = QStringLiteral("compress_quality")});
    bindValue(quality, updates(), [this] { return state_.quality; }, &SliderSettingTile::setValue);
    auto* sizeLimit = new SwitchSettingTile(t("image_tools.compress.limit_max_size", "限制最大尺寸"), t("image_tools.compress.auto_shrink", "自动缩小过大的图片"),
                                            s.sizeLimit, [this](bool on) { setSizeLimit(on); });
    bindValue(sizeLimit, updates(), [this] { return state_.sizeLimit; }, &SwitchSettingTile::setValue);
    QList<QWidget*> size{sizeLimit};
    auto* sizeFields = new QWidget;
    auto* fields = rowLayout(sizeFields, {0, 0, 0, 0}, 16);
    fields->addWidget(new ControlledSettingTextField(
        QString::number(s.maxWidth),
        [this](const QString& v) {
            // Text that is not a whole number, such as an empty field or "12a", stores the default
            // 1920 instead of the 0 that toInt gives on failure. The value is written straight to
            // state_ without a signal, as no other part shows it.
            bool ok = false;
            const int value = v.toInt(&ok);
            state_.maxWidth = ok ? value : 1920;
        },
        {.label = t("image_tools.compress.max_width", "最大宽度"), .suffix = QStringLiteral("px")}, true, QStringLiteral("compress_max_width")));
    fields->addWidget(new ControlledSettingTextField(
        QString::number(s.maxHeight),
        [this](const QString& v) {
            // As with the width, unreadable text stores the default, here 1080.
            bool ok = false;
            const int value = v.toInt(&ok);
            state_.maxHeight = ok ? value : 1080;
        },
        {.label = t("image_tools.compress.max_height", "最大高度"), .suffix = QStringLiteral("px")}, true, QStringLiteral("compress_max_height")));
    // The two fields are hidden, not cleared, while the limit is off: their values stay in state_
    // and count again when it is switched on.
    bindShown(sizeFields, updates(), [this] { return state_.sizeLimit; });
    size.append(sizeFields);
    QLabel* metadata = themedLabel(t("image_tools.compress.metadata_removed", "当前压缩引擎会移除 EXIF 等元数据。"),
                                   styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Kept in a member because chooseOutputDir has to sync it when the folder is picked at the
    // start of a run and not in this panel.
    output_ = pageOutputSetting(this, picker_, state_.outputMode, state_.outputFolder, {}, QStringLiteral("compress"));
    auto* suffix = new ControlledSettingTextField(s.suffix, [this](const QString& v) { setSuffix(v); },
                                                  {.label = t("image_tools.effects.file_suffix", "文件后缀"), .hint = QStringLiteral("_compressed")},
                                                  false, QStringLiteral("compress_suffix"));
    frame_.showPanel(new ToolSettingsPanel(
        t("image_tools.compress.settings_title", "压缩设置"),
        {new SettingsSection({t("image_tools.compress.quality", "压缩质量"), t("image_tools.compress.quality_hint", "质量越高，文件越大"),
                              QStringLiteral("tune"), {quality}}),
         new SettingsSection({t("image_tools.compress.size_limit", "尺寸限制"), {}, QStringLiteral("photo_size_select_large"), size}),
         new SettingsSection({t("image_tools.compress.metadata", "元数据"), {}, QStringLiteral("info"), {metadata}}),
         new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"), {output_, suffix}})}));
}

void ImageCompressPage::buildBottomBar()
{
    auto* status = new QWidget;
    auto* row = rowLayout(status, {0, 0, 0, 0}, 8);
    // Sums the original sizes on each update, so the labels below follow added and removed files
    // without a stored total.
    const auto total = [this] {
        qint64 bytes = 0;
        for (const CompressFile& file : state_.files) {
            bytes += file.size;
        }
        return bytes;
    };
    // A language switch words the sizes' labels again.
    auto* original = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("compress_total"));
    bindText(original, updates(), [total] {
        return t("image_tools.compress.original_size", "原始大小") + QStringLiteral(" ") + CompressActions::formatBytes(total());
    });
    row->addWidget(original);
    row->addWidget(themedLabel(QStringLiteral("→"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    auto* estimate = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, successColor()), QStringLiteral("compress_estimate"));
    // Worked out from the total and the quality only; the size limit has no part in it. For 10000
    // bytes at quality 80 it shows 8000 bytes.
    bindText(estimate, updates(), [this, total] {
        return t("image_tools.compress.estimated_size", "预计大小") + QStringLiteral(" ") +
               CompressActions::formatBytes(estimatedBytes(total(), state_.quality));
    });
    row->addWidget(estimate);
    auto* badge = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, successColor(), 1.0, 700), QStringLiteral("compress_estimate_badge"));
    // The share taken off is what quality leaves to 100: at quality 80 it is 0.2, formatted as a
    // percentage behind the minus sign.
    bindText(badge, updates(), [this] { return QLatin1Char('-') + formatPercent((100 - state_.quality) / 100.0); });
    row->addWidget(badge);
    // The cancel stands beside the start while a run goes on.
    bottomBar_ = new ToolRunBar(ToolRunBar::Docked{.secondaryLabel = run_->texts().cancel,
                                                   .onSecondaryPressed = [this] { cancel(); },
                                                   .status = status,
                                                   .key = QStringLiteral("compress_start"),
                                                   .secondaryWhileBusy = true,
                                                   .run = run_});
    frame_.frame->setBottomBar(bottomBar_);
}

void ImageCompressPage::setQuality(int quality)
{
    // Stored as given; the slider supplies 10 to 100. The signal then updates the slider, the
    // estimate and the badge together, so a call from code shows the same as a drag.
    state_.quality = quality;
    emit updated();
}

void ImageCompressPage::setSizeLimit(bool on)
{
    state_.sizeLimit = on;
    emit updated();
}

void ImageCompressPage::clearFiles()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    state_.files = {};
    // Must be off before showState, which would otherwise show the results of an empty list.
    state_.resultsShown = false;
    state_.failedItems.clear();
    showState();
}

// The coroutine behind every way of adding files. The paths are taken by value because they are
// used again after the wait, when the caller's list may be gone.
QCoro::Task<void> ImageCompressPage::addPaths(QStringList paths)
{
    // The page can be closed while the worker reads the disk. This pointer turns null then, and
    // after the wait the members are reached only through it.
    QPointer<ImageCompressPage> self(this);
    // A copy of the listed paths, made before the wait, so the worker gets plain values and never
    // touches state_.
    QSet<QString> listed;
    for (const CompressFile& file : state_.files) {
        listed.insert(file.path);
    }
    // The disk is read on a worker; the names are made here, where the list that keeps them lives.
    QCoro::Task<QList<CompressActions::FileSize>> listing =
        runOnWorker([paths, listed] { return CompressActions::fileSizesNow(paths, listed); });
    const QList<CompressActions::FileSize> sizes = co_await std::move(listing);
    // With nothing to add the page stays as it is, so results on show are not left for an empty
    // pick.
    if (!self || sizes.isEmpty()) {
        co_return;
    }
    for (const CompressActions::FileSize& file : sizes) {
        // Each answer carries the index of its path in the request, since there may be fewer
        // answers than paths.
        const CompressFileEntry entry = CompressActions::entryOf(paths.at(file.at), file.size);
        self->state_.files.append({.name = entry.name, .path = entry.path, .size = entry.size, .extension = entry.extension});
    }
    // Adding files while results are shown returns to the list, where the earlier files still
    // stand before the new ones.
    self->state_.resultsShown = false;
    self->showState();
}

QCoro::Task<void> ImageCompressPage::handleDroppedFiles(QStringList paths)
{
    // Not a coroutine itself: it passes on the helper's task. The search callback holds only a
    // copy of the paths, while the warning and the adding callbacks use the page.
    return ImageInputCollection::addFound(
        this, [paths] { return CompressActions::resolveDroppedPathsNow(paths, CompressActions::compressExtensions()); },
        [this] { feedback_.warning(t("image_tools.effects.no_supported_image", "没有找到支持的图片文件")); },
        [this](QStringList found) { return addPaths(std::move(found)); });
}

QCoro::Task<void> ImageCompressPage::pickFiles()
{
    return pickFilesInto(picker_, this, CompressActions::compressExtensions(),
                         [this](QStringList paths) { return addPaths(std::move(paths)); });
}

QCoro::Task<void> ImageCompressPage::pickFolder()
{
    return ImageInputCollection::addFromPickedFolder(
        picker_, this, feedback_,
        [](const QString& folder) { return CompressActions::scanFolderNow(folder, CompressActions::compressExtensions()); },
        [this](QStringList found) { return addPaths(std::move(found)); });
}

void ImageCompressPage::chooseOutputDir(const QString& folder)
{
    // Stored before the sync, so that the setting is refreshed with the folder already in state_.
    state_.outputFolder = folder;
    output_->sync();
}

// Called by the run at its start; nullopt means that no run begins. It resets what the last run
// left and describes the work through callbacks.
std::optional<ToolRunJob<ToolBatchTally>> ImageCompressPage::prepareRun()
{
    // The empty list is tested first, so no complaint about the suffix appears when there is
    // nothing to compress.
    if (state_.files.isEmpty() || refusesOutputSuffix(feedback_, state_.suffix)) {
        return std::nullopt;
    }
    state_.failedItems.clear();
    state_.resultsShown = false;
    for (CompressFile& file : state_.files) {
        // Rebuilt from the four fields that describe the source, so status, progress, sizes,
        // output and error of an earlier run go back to their defaults. Without this a file not
        // reached after a cancel would still count as completed in the results.
        file = CompressFile{.name = file.name, .path = file.path, .size = file.size, .extension = file.extension};
    }
    const bool custom = state_.outputMode == QLatin1String("custom");
    // The list is read as each file's turn comes: files added meanwhile join the run.
    ToolRunJob<ToolBatchTally> job = toolBatchJob<CompressFile, ImageCompressResult>(
        {.count = [this] { return int(state_.files.size()); },
         .fileAt = [this](int index) { return toolBatchItemAt(state_.files, index); },
         .work = [s = state_, custom](CompressFile file, ToolRunContext run) {
             // The settings were copied when the job was made, so changing them during a run
             // doesn't affect it. A folder picked in the dialog comes later than that copy, where
             // it is still empty, and is therefore taken from the run first.
             const QString folder = run.chosen().isEmpty() ? s.outputFolder : run.chosen();
             return ImageCompressService::instance().compress(
                 {.inputPath = file.path,
                  .outputPath = CompressActions::buildOutputPath(file.path, custom ? std::optional<QString>(folder) : std::nullopt, s.suffix),
                  .quality = s.quality,
                  .maxWidth = s.sizeLimit ? std::optional<int>(s.maxWidth) : std::nullopt,
                  .maxHeight = s.sizeLimit ? std::optional<int>(s.maxHeight) : std::nullopt,
                  .suffix = s.suffix});
         },
         .failureOf = [](const ImageCompressResult& result) -> std::optional<QString> {
             // No value means success. A failure always gets a text, the short general one when
             // the service gave none.
             if (result.success) {
                 return std::nullopt;
             }
             return result.error.value_or(t("image_tools.compress.failed_short", "压缩失败"));
         },
         .outputOf = [](const ImageCompressResult& result) { return result.outputPath; },
         .failedItem = [](const CompressFile& file, const QString& reason) { return failedItemText(file.name, reason); },
         .onFileStarted = [this](int index, const ToolBatchTally&) { markStarted(index); },
         .onFileEnded = [this](const ToolBatchFileEnd<CompressFile, ImageCompressResult>& end) { markEnded(end); }});
    // The dialog is needed only for the custom location without a folder. The chosen folder also
    // goes to chooseOutputDir, so the next run has it and doesn't ask again.
    askFolderWhenMissing(job, picker_, this, custom && state_.outputFolder.isEmpty(), [this](const QString& folder) { chooseOutputDir(folder); });
    return job;
}

void ImageCompressPage::markStarted(int index)
{
    CompressFile& file = state_.files[index];
    file.status = CompressStatus::processing;
    // A fixed mark that the file is under way, not a measurement: progress goes from 0 to 30 here,
    // then to 100 or back to 0 in markEnded.
    file.progress = 30;
    // The file's own tile: the rest of the page stands as it was.
    listTiles_->set(index, file);
}

void ImageCompressPage::markEnded(const ToolBatchFileEnd<CompressFile, ImageCompressResult>& end)
{
    // The list may be shorter than when the file started: with index 3 and an emptied list, 3 >= 0
    // ends the call before the list is accessed.
    if (end.index >= state_.files.size()) {
        return;  // the list was cleared meanwhile
    }
    CompressFile& file = state_.files[end.index];
    file.status = end.failure ? CompressStatus::failed : CompressStatus::completed;
    file.progress = end.failure ? 0 : 100;
    file.error = end.failure.value_or(QString());
    // The result is read only without a failure. A failed file keeps both fields unset, which the
    // totals and the result picture rely on to fall back to the source.
    if (!end.failure) {
        file.compressedSize = end.result->compressedSize;
        file.outputPath = end.result->outputPath;
    }
    listTiles_->set(end.index, file);
}

void ImageCompressPage::endRun(const ToolRunState<ToolBatchTally>& state)
{
    // A run that ends without a result leaves the page on its list. With one, both fields are set
    // before showState, so the results are built with their failed items in place.
    if (state.result) {
        state_.resultsShown = true;
        state_.failedItems = state.result->failedItems;
    }
    showState();
}

}  // namespace tolvane
