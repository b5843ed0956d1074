/*
 * Gathers image files into a list, lets the user choose among them and writes a copy of each
 * chosen one through ImageMetadataRemoveService. Files come in through addFiles, are examined on
 * workers and reach state_ and the tiles in listChecked. state_ is the single source for what is
 * shown: the methods change it and then call showState, showCounts or updated(), on which the
 * bound labels and buttons read it again. A run starts in prepareRun, which copies the chosen
 * paths and settings, and its progress returns through markFile. The tiles keep the same rows as
 * state_.files, so each change of one has to be carried to the other.
 */
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"

#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/local_tools/common/output_target.h"
#include "core/image_codec/files/exif_entries.h"
#include "core/image_codec/files/local_image_io.h"
#include "features/image_tools/local_tools/optimization/compress_actions.h"
#include "features/image_tools/local_tools/optimization/image_metadata_remove_service.h"
#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/i18n/tr_literal.h"
#include "core/picture/shown_picture.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/tool_run/run_phase_redraw.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include "core/async/checks_on_workers.h"
#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

namespace tolvane {

namespace {

// The size of a file and whether it carries EXIF. A file that does not decode shows no badge.
struct Examined {
    QString path;
    qint64 size = 0;
    bool hasMetadata = false;
};

// Called on a worker, so it touches nothing of the page and lets no exception from the reading or
// decoding out. Whatever goes wrong, a result with the path comes back, so the file is still
// listed, only without a badge.
Examined examine(const QString& path)
{
    // The size is taken before the reading is tried, so it is kept when the reading throws.
    // QFileInfo gives 0 for a file that is not there.
    Examined out{.path = path, .size = QFileInfo(path).size()};
    try {
        const QByteArray bytes = readLocalImageFile(path);
        // Decoded small, which a JPEG does at an eighth of its size: whether it decodes at all
        // is what counts here, and the tile reads its picture itself.
        if (readShownPictureBytes(bytes, {.box = {64, 64}, .allocationLimitMb = kPictureAllocationLimitMb}).isNull()) {
            return out;
        }
        out.hasMetadata = hasExifMetadata(bytes);
    } catch (...) {
        out.hasMetadata = false;
    }
    return out;
}

// Words the end of a run both when all files succeeded and when some failed. With outputs it names
// the first one, as for 3 done, 1 failed and the path of the first copy. Without outputs only the
// counts are given, as first() must not be called on an empty list.
QString completedText(const ToolBatchTally& tally)
{
    if (tally.outputs.isEmpty()) {
        return batchCountsText("image_tools.metadata.complete", "处理完成: 成功 {success}, 失败 {failed}")(tally);
    }
    return t("image_tools.metadata.complete_with_first_output", "成功 {success} 个，失败 {failed} 个；首个输出：{path}",
             {{QStringLiteral("success"), tally.successCount}, {QStringLiteral("failed"), tally.failedCount},
              {QStringLiteral("path"), tally.outputs.first()}});
}

}  // namespace

// The order matters. run_ is made first because the frame, the panel's start button and
// isProcessing() all read it. frame_ must be filled before buildPanel() and showState() put their
// parts into it, and showState() comes last to choose the first content and tell the bound parts.
// The run's callbacks hold this, and the run is given the page as its parent.
ImageMetadataRemovePage::ImageMetadataRemovePage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(std::move(picker)),
      run_(new ToolRun<ToolBatchTally>(
          batchRunSpec(feedback,
                       {.allDone = completedText,
                        .someFailed = completedText,
                        // Nothing was written: an error, not a success.
                        .allFailed = batchCountsText("image_tools.metadata.all_failed", "处理失败: 成功 {success}, 失败 {failed}"),
                        .doneTitle = [] { return t("image_tools.metadata.complete_title", "元数据清理完成"); }},
                       {.texts = {.busy = t("image_tools.layout.processing", "处理中..."), .glyph = QStringLiteral("play_arrow")},
                        .prepare = [this] { return prepareRun(); },
                        .onEnd = [this](const ToolRunState<ToolBatchTally>&) { showState(); }}),
          this))
{
    setObjectName(QStringLiteral("image_metadata_remove_page"));
    // A run's phase shows on the parts in place: the start button's words and the tiles' remove
    // marks; each end sets the counts in its onEnd.
    redrawOnRunPhase(*run_, this, [this] {
        // Whether a tile can be removed is read from the run and not from its file's entry, so the
        // entries may be equal before and after a phase change. That is why the tiles are
        // refreshed as well as synced.
        showState();
        if (tiles_) {
            tiles_->refreshAll();
        }
    });
    frame_ = fillToolPage(this, {.title = t("image_tools.metadata.title", "移除元数据"),
                                 .subtitle = t("image_tools.metadata.subtitle", "清除照片中的 EXIF、GPS 等隐私信息"),
                                 .glyph = QStringLiteral("privacy_tip"),
                                 .onBack = std::move(onBack)});
    frame_.frame->followRun(*run_);
    buildPanel();
    showState();
}

// Counts come first because showCounts() may build the file list, and with it tiles_. Only then
// can the test for tiles_ see it and the sync fill it. A page that has never listed a file has no
// tiles and skips the sync.
void ImageMetadataRemovePage::showState()
{
    showCounts();
    if (tiles_) {
        tiles_->sync(state_.files);
    }
}

void ImageMetadataRemovePage::showCounts()
{
    // An empty list shows the drop zone, anything else the file list. The part is built before
    // updated() is sent, so the labels and buttons bound in it hear this same signal.
    frame_.showKeptContent(state_.files.isEmpty() ? dropZone() : fileList());
    emit updated();
}

QWidget* ImageMetadataRemovePage::dropZone()
{
    if (!dropZone_) {
        ToolFileInput::Options zone;
        zone.title = t("image_tools.drop_zone.drag_files_here", "拖拽图片或文件夹到此处");
        zone.subtitle = t("image_tools.metadata.supported_formats", "支持 JPG、PNG、WebP 格式，可批量处理");
        zone.glyph = QStringLiteral("privacy_tip");
        zone.onPickFiles = [this] { launchGuarded(selectFiles()); };
        zone.allowMultiple = true;
        zone.acceptedTypes = CompressActions::metadataFormats().labels;
        zone.onFilesDropped = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); };
        dropZone_ = new ToolFileInput(kit::imageInputOptions(zone, feedback_));
    }
    return dropZone_;
}

// Joins three sources: the file's entry, the selection and the run. The last two are not stored in
// MetadataImageFile, so after a change in them the tile has to be refreshed explicitly, as
// toggleSelection() and toggleSelectAll() do.
MetadataFileTile ImageMetadataRemovePage::tileOf(const MetadataImageFile& file) const
{
    return {.name = file.name, .sizeText = formatFileSize(file.size, FileSizeTopUnit::megabyte), .hasMetadata = file.hasMetadata,
            .status = file.status, .selected = state_.selection.contains(file.path), .removable = !isProcessing()};
}

// Builds the header, the status line and the tiles on the first call and returns the same widget
// afterwards. tiles_ and view_ are null until then, which is why other methods test tiles_ first.
// The tiles start empty here, and the caller fills them by sync() or append(). The tile shape is
// set on each call, not only on the first.
QWidget* ImageMetadataRemovePage::fileList()
{
    if (!fileList_) {
        auto* body = new QWidget;
        auto* column = columnLayout(body, {0, 0, 0, 0}, 10);
        auto* header = rowLayout(8);
        header->addWidget(themedLabel(t("image_tools.metadata.pending_files", "待处理文件"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
        auto* fileCount = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurfaceVariant()), QStringLiteral("metadata_file_count"));
        bindText(fileCount, updates(), [this] {
            return t("image_tools.metadata.file_count", "{count} 个文件", {{QStringLiteral("count"), int(state_.files.size())}});
        });
        header->addWidget(fileCount);
        auto* selectedCount = themedLabel(QString(), styleLook(&TextTheme::labelMedium, [](const ThemeData& th) { return th.colorScheme.primary; }),
                                          QStringLiteral("metadata_selected_count"));
        // Counts the selection set itself, and the label is hidden while nothing is selected, so
        // "0" is not shown.
        bindText(selectedCount, updates(), [this] {
            return t("image_tools.metadata.selected_count", "已选 {count}", {{QStringLiteral("count"), int(state_.selection.size())}});
        });
        bindShown(selectedCount, updates(), [this] { return !state_.selection.isEmpty(); });
        header->addWidget(selectedCount);
        header->addStretch(1);
        QPushButton* selectAll = appButton(ButtonVariant::text, QString(), QStringLiteral("metadata_select_all"));
        // Equal sizes mean that all files are selected, provided each selected path is also a
        // listed one. toggleSelectAll() makes the same comparison, so the word on the button and
        // what a press does agree.
        bindText(selectAll, updates(), [this] {
            return state_.selection.size() == state_.files.size() ? t("image_tools.common.deselect_all", "取消全选")
                                                                  : t("image_tools.common.select_all", "全选");
        });
        connect(selectAll, &QPushButton::clicked, this, [this] { toggleSelectAll(); });
        header->addWidget(selectAll);
        QPushButton* clear = appButton(ButtonVariant::text, t("image_tools.common.clear", "清空"), QStringLiteral("metadata_clear"));
        connect(clear, &QPushButton::clicked, this, [this] { clearFiles(); });
        header->addWidget(clear);
        QPushButton* more = appButton(ButtonVariant::outlined, t("image_tools.layout.add_more", "添加更多"), QStringLiteral("metadata_add_more"));
        connect(more, &QPushButton::clicked, this, [this] { launchGuarded(selectFiles()); });
        header->addWidget(more);
        column->addLayout(header);
        column->addWidget(themedLabel(t("image_tools.drop_zone.click_to_deselect", "点击图片可选择/取消选择，只有选中的图片会被处理"),
                                      styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        auto* status = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("metadata_status"));
        // The count so far while a run goes, else the last run's counts once it has any.
        const auto counted = [this] { return isProcessing() || state_.successCount + state_.failedCount > 0; };
        // current is set when a file ends, not when it starts, so a run of five files opens with
        // 0/5 and reads 1/5 once the first has ended.
        bindText(status, updates(), [this] {
            const ImageMetadataRemovePageState& s = state_;
            return isProcessing() ? t("image_tools.common.processing_count", "处理中: {index}/{total}",
                                      {{QStringLiteral("index"), s.current}, {QStringLiteral("total"), int(s.selection.size())}})
                                  : t("image_tools.metadata.completed_count", "完成: 成功 {success}, 失败 {failed}",
                                      {{QStringLiteral("success"), s.successCount}, {QStringLiteral("failed"), s.failedCount}});
        });
        // Hidden until a run has begun, and hidden again after clearFiles(), which sets both
        // counts back to 0.
        bindShown(status, updates(), counted);
        column->addWidget(status);
        // The path serves as the key, so it has to be unique in the list. addFiles() and
        // listChecked() both drop repeated paths to keep it so, and rowOf() is asked with the same
        // path elsewhere. Texts and painting both go through tileOf(), so they show the same
        // state.
        tiles_ = new FileTiles<MetadataImageFile>(
            {.keyOf = [](const MetadataImageFile& file) { return file.path; },
             .spokenName = [](const MetadataImageFile& file) { return file.name; },
             .shownTexts = [this](const MetadataImageFile& file) { return tileOf(file).shownTexts(); },
             .picturePath = [](const MetadataImageFile& file) { return file.path; },
             .pictureArea = &MetadataFileTile::pictureArea,
             .paint = [this](const FileTilePaint& paint, const MetadataImageFile& file) { tileOf(file).paint(paint); },
             .press = {.run = [this](const MetadataImageFile& file) { toggleSelection(file.path); }},
             .remove = {.area = [this](const MetadataImageFile&, const QRectF& tile) -> std::optional<QRectF> {
                            // No area while a run goes, so a press where the mark would be does
                            // not remove the file. tileOf() sets removable by the same condition,
                            // which keeps the mark and its press area together.
                            return isProcessing() ? std::nullopt : std::optional<QRectF>(MetadataFileTile::removeArea(tile));
                        },
                        .run = [this](const MetadataImageFile& file) { removeFile(file.path); }}},
            this);
        view_ = new FileTileView(tiles_, {.maxTileWidth = 180, .spacing = 12, .aspect = 0.85}, QStringLiteral("metadata_file_tiles"));
        view_->setAccessibleName(t("image_tools.metadata.pending_files", "待处理文件"));
        column->addWidget(view_);
        column->addStretch(1);
        fileList_ = framelessScrollAreaOf(body);
    }
    // The tiles' width for the page's width as it stands at this change.
    view_->setShape({.maxTileWidth = width() < kit::kCompactWidth ? 220 : 180, .spacing = 12, .aspect = 0.85});
    return fileList_;
}

// Called once, from the constructor. The values taken through s are only the starting ones. The
// callbacks hold this and write to state_, and what can change from elsewhere is bound to
// updated().
void ImageMetadataRemovePage::buildPanel()
{
    const ImageMetadataRemovePageState& s = state_;
    auto* description = new QWidget;
    auto* lines = columnLayout(description, {0, 0, 0, 0}, 6);
    lines->addWidget(themedLabel(t("image_tools.metadata.description_text", "移除图片中的元数据信息，包括："),
                                 styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    const QList<QPair<const char*, const char*>> items = {
        {"image_tools.metadata.remove_exif", "EXIF 信息（拍摄时间、相机型号等）"},
        {"image_tools.metadata.remove_gps", "GPS 位置信息"},
        {"image_tools.metadata.remove_thumbnail", "缩略图数据"},
        {"image_tools.metadata.remove_software", "软件信息"},
        {"image_tools.metadata.remove_privacy", "其他隐私数据"}};
    for (const auto& [key, text] : items) {
        auto* row = new QHBoxLayout;
        row->addWidget(glyphLabel(QStringLiteral("check"), 16, [](const ThemeData& th) { return statusVisualOf(th).success; }));
        row->addWidget(themedLabel(t(key, text), styleLook(&TextTheme::bodySmall, onSurface())), 1);
        lines->addLayout(row);
    }
    auto* keepOrientation = new SwitchSettingTile(t("image_tools.metadata.keep_orientation", "保留图片方向"),
                                                  t("image_tools.metadata.keep_orientation_hint", "保留 EXIF 中的旋转信息"), s.keepOrientation,
                                                  [this](bool on) { setKeepOrientation(on); });
    // setKeepOrientation() is public, so the value can change without a press on the switch. The
    // binding brings the switch along in that case.
    bindValue(keepOrientation, updates(), [this] { return state_.keepOrientation; }, &SwitchSettingTile::setValue);
    // The callback writes the state without sending updated(), as no bound part shows the quality.
    // int() cuts the fraction off, so 87.9 is stored as 87. The starting value of 95 lies within
    // the 70 to 100 allowed here.
    auto* quality = new SliderSettingTile({.label = t("image_tools.metadata.jpeg_quality", "JPEG 输出质量"),
                                           .value = double(s.quality),
                                           .min = 70,
                                           .max = 100,
                                           .unit = QStringLiteral("%"),
                                           .onChanged = [this](double v) { state_.quality = int(v); },
                                           .key = QStringLiteral("metadata_quality")});
    // Kept in output_ because the folder can also be set from the question asked at a run's start.
    // chooseOutputDir() then has to sync this control.
    output_ = pageOutputSetting(this, picker_, state_.outputMode, state_.outputFolder,
                                t("image_tools.common.select_output_dir", "选择输出目录"), QStringLiteral("metadata"));
    // The suffix is stored as it is typed and only judged in prepareRun(), so a half-typed one
    // does not disturb the user.
    auto* suffix = new ControlledSettingTextField(
        s.suffix, [this](const QString& v) { state_.suffix = v; },
        {.label = t("image_tools.metadata.file_suffix", "文件后缀"), .hint = t("image_tools.metadata.suffix_hint", "例如: _clean"),
         .helper = t("image_tools.metadata.suffix_helper", "添加到原文件名后面；留空时仍会生成不覆盖原文件的安全副本")},
        false, QStringLiteral("metadata_suffix"));
    // Made without words, as the binding below supplies them: the busy text during a run,
    // otherwise the number of selected files.
    QPushButton* start = appButton(ButtonVariant::filled, QString(), QStringLiteral("metadata_start"));
    setButtonGlyph(start, run_->texts().glyph);
    // The run's words were given in the language the page was built in: set again later, they are
    // worded in the one in force.
    bindText(start, updates(), [this] {
        return isProcessing() ? textInForce(run_->texts().busy)
                              : t("image_tools.metadata.start_processing", "开始处理 ({count})",
                                  {{QStringLiteral("count"), int(state_.selection.size())}});
    });
    // Needs both a run that can start and at least one selected file. prepareRun() checks the
    // selection once more, since processFiles() can be called without the button.
    bindEnabled(start, updates(), [this] { return run_->status().canStart() && !state_.selection.isEmpty(); });
    connect(start, &QPushButton::clicked, this, [this] { processFiles(); });
    auto* panel = new ToolSettingsPanel(
        t("image_tools.metadata.settings_title", "移除设置"),
        {new SettingsSection({t("image_tools.metadata.description", "功能说明"), {}, QStringLiteral("info"), {description}}),
         new SettingsSection({t("image_tools.metadata.options", "处理选项"), {}, QStringLiteral("tune"), {keepOrientation, quality}}),
         new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"), {output_, suffix}})});
    // In sight under the options, however far they run.
    panel->setFoot(start);
    frame_.showPanel(panel);
}

// The path should be that of a listed file. It is not checked here, and the size comparison behind
// "select all" relies on it.
void ImageMetadataRemovePage::toggleSelection(const QString& path)
{
    // QSet::remove() reports whether the path was in the set. If it was, it is now deselected and
    // nothing more is needed; if not, it is inserted.
    if (!state_.selection.remove(path)) {
        state_.selection.insert(path);
    }
    showCounts();
    if (tiles_) {
        // Only this one tile looks different, so the others are left alone.
        tiles_->refreshRow(tiles_->rowOf(path));
    }
}

// Clears only when everything is selected. With 2 of 5 selected, a press selects all 5, and the
// two already in the set are not doubled.
void ImageMetadataRemovePage::toggleSelectAll()
{
    if (state_.selection.size() == state_.files.size()) {
        state_.selection.clear();
    } else {
        for (const MetadataImageFile& file : state_.files) {
            state_.selection.insert(file.path);
        }
    }
    showCounts();
    if (tiles_) {
        tiles_->refreshAll();
    }
}

// The path leaves the selection as well as the list. Left in the selection, it would be counted on
// the start button and upset the comparison of sizes. Removing the last file brings the drop zone
// back through showState().
void ImageMetadataRemovePage::removeFile(const QString& path)
{
    state_.selection.remove(path);
    state_.files.removeIf([&](const MetadataImageFile& f) { return f.path == path; });
    showState();
}

void ImageMetadataRemovePage::clearFiles()
{
    // Emptied to no room at all: a list of thousands kept its room for the page's life.
    state_.files = {};
    state_.selection = {};
    // The counts belong to the files just dropped. Set to 0 they also hide the status line, so a
    // list begun anew does not show the old result.
    state_.current = 0;
    state_.successCount = 0;
    state_.failedCount = 0;
    showState();
}

// A run already under way keeps the value it started with, because prepareRun() gives it a copy of
// the state.
void ImageMetadataRemovePage::setKeepOrientation(bool on)
{
    state_.keepOrientation = on;
    emit updated();
}

QCoro::Task<void> ImageMetadataRemovePage::addFile(QString path)
{
    return addFiles({std::move(path)});
}

// The list is taken by value so that it lives in the coroutine across the wait. Known paths are
// sorted out before any file is read, the rest are examined on workers, and what is ready goes to
// listChecked(). The task ends once the checking does.
QCoro::Task<void> ImageMetadataRemovePage::addFiles(QStringList paths)
{
    // Holds the listed paths and, as the loop goes, those just accepted, so one set catches both
    // kinds of repeat. With b listed and a, b, a given, only a single a is left to read.
    QSet<QString> listed;
    for (const MetadataImageFile& file : state_.files) {
        listed.insert(file.path);
    }
    QStringList fresh;
    for (const QString& path : paths) {
        if (!listed.contains(path)) {
            listed.insert(path);
            fresh.append(path);
        }
    }
    QCoro::Task<void> checking = checkEachOnWorkers<QString, Examined>(
        this, fresh, fileChecksAtOnce(), [](const QString& path) { return examine(path); },
        [this](QList<Examined> ready) {
            // Status and output path are left at their defaults, so a new file starts as pending
            // with no output.
            QList<MetadataImageFile> checked;
            checked.reserve(ready.size());
            for (const Examined& examined : ready) {
                checked.append({.path = examined.path, .name = imageFileNameOf(examined.path), .size = examined.size,
                                .hasMetadata = examined.hasMetadata});
            }
            listChecked(checked);
        });
    co_await std::move(checking);
}

// Adds examined files to the list, the selection and the tiles, in that order of dependence. New
// files start selected, and what is already listed is left as it is.
void ImageMetadataRemovePage::listChecked(const QList<MetadataImageFile>& checked)
{
    QList<MetadataImageFile> added;
    for (const MetadataImageFile& file : checked) {
        // Another add may have listed it while this one read it.
        if (!state_.selection.contains(file.path) && (tiles_ == nullptr || tiles_->rowOf(file.path) < 0)) {
            added.append(file);
            // Besides selecting the file, this makes the test above catch a second entry with the
            // same path in this batch, which the tiles do not know yet.
            state_.selection.insert(file.path);
        }
    }
    // Also guards the last step: with an empty page and nothing to add, the file list would not be
    // built and tiles_ would still be null.
    if (added.isEmpty()) {
        return;
    }
    state_.files.append(added);
    // Has to come between the two appends. state_.files is no longer empty, so this builds the
    // file list if it is the first time, and tiles_ is certain to exist for the next line. Only
    // the new files are then given to the tiles, at the end as in state_.files, which keeps the
    // rows equal.
    showCounts();
    tiles_->append(added);
}

// The picker is limited to the extensions this tool takes, and the picked paths go the same way as
// any others, through addFiles().
QCoro::Task<void> ImageMetadataRemovePage::selectFiles()
{
    return pickFilesInto(picker_, this, CompressActions::metadataExtensions(),
                         [this](QStringList paths) { return addFiles(std::move(paths)); });
}

// The paths are first resolved to files with the tool's extensions, and the files found go on to
// addFiles(). The resolving step holds its own copy of the paths and nothing of the page.
QCoro::Task<void> ImageMetadataRemovePage::handleDroppedFiles(QStringList paths)
{
    return ImageInputCollection::addFound(
        this, [paths] { return CompressActions::resolveDroppedPathsNow(paths, CompressActions::metadataExtensions()); }, {},
        [this](QStringList found) { return addFiles(std::move(found)); });
}

// Setting the state alone would leave the output control showing the old folder, so it is synced
// by hand.
void ImageMetadataRemovePage::chooseOutputDir(const QString& folder)
{
    state_.outputFolder = folder;
    output_->sync();
}

// Returns nothing when the run must not start. Otherwise it resets the marks of the last run and
// builds a job from copies of the paths and settings, so later changes to the selection or the
// panel do not alter what the run processes.
std::optional<ToolRunJob<ToolBatchTally>> ImageMetadataRemovePage::prepareRun()
{
    // An empty selection ends it before the suffix is looked at. The state is not touched until
    // both tests have passed, so a refused start leaves the last run's results in view.
    if (state_.selection.isEmpty() || refusesOutputSuffix(feedback_, state_.suffix)) {
        return std::nullopt;
    }
    state_.current = 0;
    state_.successCount = 0;
    state_.failedCount = 0;
    // Collected by walking the files and not the selection, because a QSet has no dependable
    // order. The run thus goes through the files as they are listed. Unselected files lose their
    // old status and output path too.
    QStringList paths;
    for (MetadataImageFile& file : state_.files) {
        file.status = MetadataFileStatus::pending;
        file.outputPath.reset();
        if (state_.selection.contains(file.path)) {
            paths.append(file.path);
        }
    }
    ToolRunJob<ToolBatchTally> job = toolBatchJob<QString, ImageMetadataRemoveResult>(
        {.count = [paths] { return int(paths.size()); },
         .fileAt = [paths](int index) { return toolBatchItemAt(paths, index); },
         .work = [s = state_](QString path, ToolRunContext run) {
             // s was copied before the user could be asked for a folder, so its outputFolder is
             // still empty in that case. The folder chosen at the start therefore goes first, and
             // the stored one serves when none was chosen.
             const QString folder = run.chosen().isEmpty() ? s.outputFolder : run.chosen();
             return ImageMetadataRemoveService::instance().remove({.inputPath = path, .quality = s.quality, .keepOrientation = s.keepOrientation,
                                                                   .outputFolder = outputFolderFor(s.outputMode, folder, path), .suffix = s.suffix});
         },
         .failureOf = [](const ImageMetadataRemoveResult& result) -> std::optional<QString> {
             // An engaged optional means failure, even with an empty text. A failed result that
             // carries no error message is therefore still counted as failed.
             return result.success ? std::nullopt : std::optional<QString>(result.error.value_or(QString()));
         },
         .outputOf = [](const ImageMetadataRemoveResult& result) { return result.outputPath; },
         .onFileStarted = [this, paths](int index, const ToolBatchTally&) {
             markFile(paths.at(index), MetadataFileStatus::processing);
         },
         .onFileEnded = [this](const ToolBatchFileEnd<QString, ImageMetadataRemoveResult>& end) {
             // The counts are taken over from the run's tally, not added up here. They are set
             // before markFile(), whose showCounts() makes the status line read them.
             state_.successCount = end.tally.successCount;
             state_.failedCount = end.tally.failedCount;
             state_.current = end.tally.processedCount;
             // A file that ended without a result has no output path to show, so result is tested
             // before it is read.
             markFile(end.item, end.failure ? MetadataFileStatus::failed : MetadataFileStatus::success,
                      end.result ? end.result->outputPath : std::nullopt);
         }});
    // Asks only when a custom folder is wanted and none is set. The answer is also stored through
    // chooseOutputDir(), so the next run finds a folder and does not ask again.
    askFolderWhenMissing(job, picker_, this, state_.outputMode == QLatin1String("custom") && state_.outputFolder.isEmpty(),
                         [this](const QString& folder) { chooseOutputDir(folder); });
    return job;
}

void ImageMetadataRemovePage::markFile(const QString& path, MetadataFileStatus status, std::optional<QString> outputPath)
{
    // The file's own tile, found by its path: the list may have changed since the run began.
    const int row = tiles_ ? tiles_->rowOf(path) : -1;
    // The row comes from the tiles but is used in state_.files, so its range and its path are
    // checked before the entry is changed. A file removed meanwhile gives -1 and is passed over.
    if (row >= 0 && row < state_.files.size() && state_.files[row].path == path) {
        MetadataImageFile& file = state_.files[row];
        file.status = status;
        file.outputPath = outputPath;
        tiles_->set(row, file);
    }
    // Runs even when the file is no longer listed, since the run's counts have changed all the
    // same. The one tile was already set above, so a sync of the whole list is not needed.
    showCounts();
}

}  // namespace tolvane
