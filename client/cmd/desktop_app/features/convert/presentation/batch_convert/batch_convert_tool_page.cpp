/*
 * Builds the batch convert page once and keeps it in step with its session. User input goes one
 * way, from buttons, switches, tiles and drops into the session's methods; state comes back
 * through the session's `changed` signal. Simple parts follow that signal through bindings that
 * read the session in small lambdas, while the tile grid and the result card are refilled by
 * showFiles() and showResult(). The session therefore has to exist before the parts are built, and
 * the tiles and the card before the first refill. Conversion itself never happens here: the run
 * bar and the session take care of it.
 */
#include "features/convert/presentation/batch_convert/batch_convert_tool_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "features/convert/presentation/batch_convert/batch_file_tile.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/cards/gradient_icon_badge.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/spoken_row_label.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/labels/format_utils.h"
#include "core/widgets/file_tiles/file_tile_view.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kDropZonePadding = 12;

QString batchSize(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

// A colour of the status colours of the theme in force, read where it is painted.
ColorFn statusColor(QColor StatusVisualTheme::*tone)
{
    // Captures which member of the theme to read, not a colour, so the same function gives a
    // different colour once another theme is passed in.
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

// The files' counts and sizes as the session holds them: a file not yet converted counts its own
// size as its result.
struct BatchTotals {
    int completed = 0;
    int failed = 0;
    qint64 original = 0;
    qint64 result = 0;
};

// Walks the list afresh on each call and keeps nothing between calls. Files that are neither
// completed nor failed add to the sizes but to neither count. Example: files of 100, 50 and 50 MB,
// the first converted to 40 MB, the second failed without a result size, the third still pending,
// give completed 1, failed 1, original 200 MB and result 140 MB.
BatchTotals totalsOf(const BatchConvertSession& session)
{
    BatchTotals totals;
    for (const auto& file : session.files()) {
        totals.completed += file->status == BatchFileStatus::completed ? 1 : 0;
        totals.failed += file->status == BatchFileStatus::failed ? 1 : 0;
        totals.original += file->size;
        // Falling back to the file's own size keeps unconverted files neutral: they weigh the same
        // on both sides, so a batch stopped halfway doesn't look as if the remaining files had
        // shrunk to nothing.
        totals.result += file->resultSize.value_or(file->size);
    }
    return totals;
}

// "-12%" in the success colour for a batch that shrank, "+5%" in the warning colour for one that grew.
void showSizeChange(QLabel* label, qint64 original, qint64 result)
{
    const bool smaller = result < original;
    // The guard on `original` avoids dividing by zero when the list is empty or holds only empty
    // files. The two branches subtract in opposite order so that the number itself is not
    // negative, and the sign is put in front as text. Example: 200 to 140 gives (1 - 0.7) * 100 =
    // 30, shown as "-30%"; 200 to 210 gives (1.05 - 1) * 100 = 5, shown as "+5%".
    const qint64 percent = original <= 0 ? 0
                           : smaller    ? std::llround((1 - double(result) / double(original)) * 100)
                                        : std::llround((double(result) / double(original) - 1) * 100);
    label->setText((smaller ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(percent) + QStringLiteral("%"));
    setThemedLook(label, styleLook(&TextTheme::labelMedium, statusColor(smaller ? &StatusVisualTheme::success : &StatusVisualTheme::warning)));
}

}  // namespace

// Order matters here: the session comes first because each builder reads its config or binds to
// its signal, then the parts, then the frame and drop target around them, and last the connection
// and first fill that use the members the builders set.
BatchConvertToolPage::BatchConvertToolPage(BatchConvertConfig config, AppFeedbackNotifier& feedback,
                                           std::shared_ptr<FilePicker> picker, ConvertToolServices services,
                                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("convert_full_batch_page"));
    // Copied before the next line moves `config` into the session; the frame needs the title
    // further down, when the moved-from config can no longer be relied on.
    const QString title = config.title;
    // Owned by the page as its QObject parent, so the raw pointer needs no delete. From here on
    // the config is read through the session.
    session_ = new BatchConvertSession(std::move(config), feedback, std::move(picker), services, this);
    auto* body = new QWidget;
    QVBoxLayout* column = columnLayout(body, {24, 16, 24, 16}, 12);
    column->addWidget(buildUnavailableBanner());
    column->addWidget(buildHeader());
    // Both faces of the list area are built up front and switched by the binding on the file list
    // below. buildGrid() also sets `tiles_` and `view_`, which showFiles() needs.
    ConvertFileListArea* listArea = convertFileListArea(QStringLiteral("convert_full_batch_drop_zone"), kDropZonePadding,
                                                        {.empty = buildEmptyState(), .list = buildGrid()});
    bindValue(listArea, changes(), [this] { return session_->isDragging(); }, &ConvertFileListArea::setDraggedOver);
    bindValue(listArea, changes(), [this] { return !session_->files().isEmpty(); }, &ConvertFileListArea::showListed);
    column->addWidget(listArea, 1);
    column->addWidget(buildBottomBar());
    auto* layout = new ToolPageFrame({.title = title,
                                      .subtitle = QString(),
                                      .glyph = QStringLiteral("burst_mode"),
                                      .content = body,
                                      .settingsPanel = nullptr,
                                      .bottomBar = nullptr,
                                      .onBack = std::move(onBack)});
    layout->followRun(session_->run());
    // Files and folders dropped anywhere on the page join the list.
    auto* dropTarget = new FileDropTarget([this](bool over) { session_->setDragging(over); },
                                          [this](const QStringList& paths) { launchGuarded(session_->handleDroppedFiles(paths)); });
    columnLayout(dropTarget, {0, 0, 0, 0})->addWidget(layout);
    columnLayout(this, {0, 0, 0, 0})->addWidget(dropTarget);
    // Connected after the builders have run, since both handlers use `tiles_` and `result_`
    // without a null check.
    connect(session_, &BatchConvertSession::changed, this, [this] {
        showFiles();
        showResult();
    });
    // The signal reports later changes only, so the first state is shown by hand.
    showFiles();
    showResult();
}

// Visibility and message are both evaluated on the session's `changed`, so a change in the
// service's availability reaches the banner only when the session emits that signal.
QWidget* BatchConvertToolPage::buildUnavailableBanner()
{
    auto* banner = new ConvertCardFrame;
    banner->setObjectName(QStringLiteral("convert_full_batch_unavailable"));
    banner->setTint([](const ThemeData& theme) -> std::optional<QColor> { return statusVisualOf(theme).error; });
    auto* row = rowLayout(banner, {12, 8, 12, 8});
    row->addWidget(glyphLabel(QStringLiteral("cloud_off"), 20, statusColor(&StatusVisualTheme::error)));
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodySmall, statusColor(&StatusVisualTheme::error)));
    bindText(text, changes(), [this] {
        return tolvane::tr(QStringLiteral("feedback.node_unavailable"), QStringLiteral("node_agent 未连接：{message}"),
                           {{QStringLiteral("message"), session_->serviceUnavailableMessage()}});
    });
    row->addWidget(text, 1);
    bindShown(banner, changes(), [this] { return !session_->isServiceAvailable(); });
    return banner;
}

// The config does not change after construction, so its texts, chips and formats are laid out once
// without bindings. An empty extension list leaves out the chip row, and an empty format list
// leaves out the format choice.
QWidget* BatchConvertToolPage::buildHeader()
{
    const BatchConvertConfig& config = session_->config();
    auto* card = new ConvertCardFrame;
    auto* row = rowLayout(card, {16, 12, 16, 12}, 12);
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(config.description, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    if (!config.inputExtensions.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(6, 6, chips);
        for (const QString& extension : config.inputExtensions) {
            auto* chip = new ConvertCardFrame;
            auto* chipRow = rowLayout(chip, {8, 2, 8, 2});
            chipRow->addWidget(themedLabel(extension.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
            flow->addWidget(chip);
        }
        texts->addWidget(chips);
    }
    row->addLayout(texts, 1);
    if (!config.outputFormats.isEmpty()) {
        QList<SelectOption> options;
        for (const QString& format : config.outputFormats) {
            // The same string fills both leading fields, so what comes back in onChanged can be
            // handed to the session as the format without any mapping.
            options.append({format, format, {}});
        }
        auto* select = new SelectSettingTile({.label = t("convert.batch.output", "输出: "),
                                              .description = {},
                                              .value = session_->selectedFormat().value_or(QString()),
                                              .options = options,
                                              .onChanged = [this](const QVariant& value) {
                                                  session_->setSelectedFormat(value.toString());
                                              },
                                              .useDropdown = false,
                                              .key = QStringLiteral("convert_full_batch_format")});
        row->addWidget(select);
    }
    auto* folder = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("select_folder"), QStringLiteral("选择文件夹")),
                             QStringLiteral("convert_full_batch_pick_folder"));
    setButtonGlyph(folder, QStringLiteral("folder_open"));
    // The pick is a coroutine and a slot cannot await it, so it is launched and the click handler
    // returns. The page is passed as the parent widget for the dialog.
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFolder(this)); });
    row->addWidget(folder);
    auto* add = appButton(ButtonVariant::filled, t("add_files", "添加文件"), QStringLiteral("convert_full_batch_add_files"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFiles(this)); });
    row->addWidget(add);
    return card;
}

// Shown in place of the grid while no file is listed. The stretches above and below centre the
// content vertically, and only the badge and the title react to a drag; the line of formats is
// fixed because the config is.
QWidget* BatchConvertToolPage::buildEmptyState()
{
    const QStringList& extensions = session_->config().inputExtensions;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    // One badge for each state of a drag, the one that holds shown.
    QWidget* dropBadge = iconBadge(QStringLiteral("download"), 36, 16);
    bindShown(dropBadge, changes(), [this] { return session_->isDragging(); });
    QWidget* uploadBadge = iconBadge(QStringLiteral("upload_file"), 36, 16);
    // The exact negation of the condition above, so one badge is visible at a time and the layout
    // keeps its place during a drag. Changing one condition means changing the other.
    bindShown(uploadBadge, changes(), [this] { return !session_->isDragging(); });
    column->addWidget(dropBadge, 0, Qt::AlignHCenter);
    column->addWidget(uploadBadge, 0, Qt::AlignHCenter);
    QLabel* title = addAlignedText(column, themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), Qt::AlignHCenter);
    bindText(title, changes(), [this] {
        return session_->isDragging() ? t("convert.batch.release_to_add", "释放以添加文件") : t("convert.batch.drop_here", "拖拽文件或文件夹到此处");
    });
    QStringList upper;
    for (const QString& extension : extensions) {
        upper.append(extension.toUpper());
    }
    // For the extensions mp4 and mkv the line names "MP4, MKV". Without extensions a general hint
    // stands in, which avoids a sentence with a gap where the formats belong.
    const QString line = extensions.isEmpty() ? t("convert.batch.pick_hint", "支持选择文件或整个文件夹")
                                              : tolvane::tr(QStringLiteral("convert.batch.supported_formats"), QStringLiteral("支持 {formats} 格式"),
                                                            {{QStringLiteral("formats"), upper.join(QStringLiteral(", "))}});
    addAlignedText(column, themedLabel(line, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* files = appButton(ButtonVariant::tonal, t("convert.batch_image.pick_files", "选择文件"),
                            QStringLiteral("convert_full_batch_empty_pick_files"));
    connect(files, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFiles(this)); });
    auto* folder = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("select_folder"), QStringLiteral("选择文件夹")),
                             QStringLiteral("convert_full_batch_empty_pick_folder"));
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFolder(this)); });
    buttons->addWidget(files);
    buttons->addWidget(folder);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    return box;
}

// Creates the tile model first and the view on top of it, and stores both in members for
// showFiles() and the remove button's area.
QWidget* BatchConvertToolPage::buildGrid()
{
    const auto removeText = [](const BatchFile& file) {
        return t("convert.batch.remove_file", "移除 {name}", {{QStringLiteral("name"), file.name}});
    };
    tiles_ = new FileTiles<BatchFile>(
        {.keyOf = [](const BatchFile& file) { return file.path; },
         .spokenName = [](const BatchFile& file) { return file.name; },
         .shownTexts = [](const BatchFile& file) { return BatchFileTile{file}.shownTexts(); },
         .picturePath = [](const BatchFile& file) { return file.isImage() ? file.path : QString(); },
         .pictureArea = &BatchFileTile::pictureArea,
         .paint = [](const FileTilePaint& paint, const BatchFile& file) { BatchFileTile{file}.paint(paint); },
         .remove = {.area = [this](const BatchFile& file, const QRectF& tile) -> std::optional<QRectF> {
                        // Only a pending file offers removal. One that is being converted, or that
                        // already has an outcome, gets no button area, which keeps it in the list
                        // and in the totals.
                        if (file.status != BatchFileStatus::pending) {
                            return std::nullopt;
                        }
                        // `view_` is still null when this lambda is created. It is reached through
                        // `this` at the time of the call, by which point the assignment below has
                        // been made; capturing the pointer by value would keep the null.
                        return BatchFileTile::removeArea(tile, view_);
                    },
                    .tip = removeText,
                    .run = [this](const BatchFile& file) { removeFile(file.path); }}},
        this);
    view_ = new FileTileView(tiles_, BatchFileTile::kShape, QStringLiteral("convert_full_batch_file_tiles"));
    view_->setAccessibleName(t("convert.batch.file_tiles", "待转换的文件"));
    auto* grid = new QWidget;
    auto* column = columnLayout(grid, {0, 0, 0, 0});
    column->addWidget(view_);
    column->addStretch(1);
    return framelessScrollAreaOf(grid);
}

// Turns a path into the position the session expects. The tiles work on copies and can't know the
// position, which also shifts as files come and go, so it is looked up at the moment of the click.
// A path no longer listed does nothing.
void BatchConvertToolPage::removeFile(const QString& path)
{
    const auto& files = session_->files();
    for (int i = 0; i < files.size(); ++i) {
        if (files[i]->path == path) {
            session_->removeFile(i);
            // Leaves at once because the call above changes the list that `files` refers to.
            // `path` may also belong to a tile's copy that the resulting refresh replaces, so
            // neither is touched again.
            return;
        }
    }
}

// Stacks three rows: options before a run, the result card after it, and the actions. The options
// and the card depend on hasResults() in opposite ways, so they are not shown together. The
// switches and the slider take their starting values from the session once, then write to it.
QWidget* BatchConvertToolPage::buildBottomBar()
{
    BatchConvertSession& s = *session_;
    auto* bar = new QWidget;
    auto* column = columnLayout(bar, {0, 0, 0, 0}, 8);
    // Shown while files wait for a run.
    auto* options = new QWidget;
    bindShown(options, changes(), [this] { return !session_->files().isEmpty() && !session_->hasResults(); });
    auto* flow = new FlowLayout(12, 8, options);
    flow->addWidget(new SwitchSettingTile(t("convert.batch.copy_streams", "复制原始流"), {}, s.copyStreams(),
                                          [this](bool v) { session_->setCopyStreams(v); }, QStringLiteral("content_copy")));
    flow->addWidget(new SwitchSettingTile(t("convert.batch.strip_metadata", "清除元数据"), {}, s.stripMetadata(),
                                          [this](bool v) { session_->setStripMetadata(v); }, QStringLiteral("cleaning_services")));
    // These two while the streams are encoded anew.
    const auto encoded = [this] { return !session_->copyStreams(); };
    auto* targetBitrate = new SwitchSettingTile(t("convert.batch.target_bitrate", "目标码率"), {}, s.useTargetBitrate(),
                                                [this](bool v) { session_->setUseTargetBitrate(v); }, QStringLiteral("speed"));
    bindShown(targetBitrate, changes(), encoded);
    flow->addWidget(targetBitrate);
    // Steps of 10: finer quality steps make no visible difference in a batch.
    auto* slider = qualitySlider(s.quality(), 10, 100, [this](int v) { session_->setQuality(v); }, {},
                                 QStringLiteral("convert_full_batch_quality"), 9);
    slider->setMinimumWidth(240);
    // No row title stands above it here: the slider is named for what it sets.
    nameControlByLabel(slider, t("quality_label", "质量"));
    bindShown(slider, changes(), encoded);
    flow->addWidget(slider);
    column->addWidget(options);
    // Built on the page, so that it keeps the status colours of the page's theme.
    result_ = new ToolResultCard(batchConvertResultStyle([this] { return resultWarning_; }), ToolResultContent{},
                                 QStringLiteral("convert_full_batch"), this);
    bindShown(result_, changes(), [this] { return session_->hasResults(); });
    column->addWidget(result_);
    auto* actions = new QHBoxLayout;
    const auto listed = [this] { return !session_->files().isEmpty(); };
    QLabel* fileCount = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()));
    bindShown(fileCount, changes(), listed);
    bindText(fileCount, changes(), [this] {
        return tolvane::tr(QStringLiteral("convert.batch.file_count"), QStringLiteral("{count} 个文件"), {{QStringLiteral("count"), session_->files().size()}});
    });
    actions->addWidget(fileCount);
    QLabel* sizeChange = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    // Needs both conditions: before there are results, every size would be compared with itself
    // and the percentage would say nothing.
    bindShown(sizeChange, changes(), [this, listed] { return listed() && session_->hasResults(); });
    // Both sums come from one walk over the list and travel as a pair, so the label never mixes
    // the original size of one state with the result size of another.
    bindValue(sizeChange, changes(), [this] {
        const BatchTotals totals = totalsOf(*session_);
        return std::pair(totals.original, totals.result);
    }, [](QLabel* label, const std::pair<qint64, qint64>& sizes) { showSizeChange(label, sizes.first, sizes.second); });
    actions->addWidget(sizeChange);
    actions->addStretch(1);
    QPushButton* convertAgain = appButton(ButtonVariant::outlined, t("convert.batch.convert_again", "重新转换"));
    setButtonGlyph(convertAgain, QStringLiteral("refresh"));
    bindShown(convertAgain, changes(), [this] { return session_->hasResults(); });
    // Does not start a run by itself. It clears the results, which brings the options back, so the
    // settings can be changed before the user starts again.
    connect(convertAgain, &QPushButton::clicked, this, [this] { session_->resetResults(); });
    actions->addWidget(convertAgain);
    // Start and cancel act on the session's own run, so the bar needs no state from the page.
    // Cancelling goes through the session, which lets the file in progress finish first.
    actions->addWidget(new ToolRunBar({.key = QStringLiteral("convert_full_batch_start"),
                                       .run = &s.run(),
                                       .margins = QMargins{},
                                       .buttonHeight = 0,
                                       .cancel = {{.key = QStringLiteral("convert_full_batch_cancel_convert"),
                                                   .glyph = QStringLiteral("stop_circle"),
                                                   .beforeStart = true,
                                                   .onCancel = [this] { session_->cancelProcessing(); }}}}));
    column->addLayout(actions);
    return bar;
}

// Hands over the whole list on each change, in the session's order. An empty list is passed on
// too, which is what clears the tiles after the last file is removed.
void BatchConvertToolPage::showFiles()
{
    // The session changes its records in place: the tiles are given copies as they stand now.
    QList<BatchFile> files;
    files.reserve(session_->files().size());
    for (const auto& file : session_->files()) {
        files.append(*file);
    }
    tiles_->sync(files);
}

// Fills the card for a finished run. Without results it returns early and leaves the old content
// in place, which is not seen because the card's visibility is bound to the same hasResults().
void BatchConvertToolPage::showResult()
{
    const BatchConvertSession& s = *session_;
    if (!s.hasResults()) {
        return;
    }
    const BatchTotals totals = totalsOf(s);
    // Still true after the run has ended, since the session keeps it until the next run starts.
    // That is how a cancelled batch is told from a completed one here.
    const bool cancelled = s.isCancelling();
    ToolResultContent shown{.success = true,
                            .message = cancelled            ? t("convert.batch.cancelled", "转换已取消")
                                       : totals.failed == 0 ? t("feedback.convert_complete", "转换完成")
                                                            : t("convert.batch.done_with_failures", "转换完成，存在失败项"),
                            .detail = tolvane::tr(QStringLiteral("convert.batch.result_summary"), QStringLiteral("成功 {completed} 个，失败 {failed} 个，{before} → {after}"),
                                                  {{QStringLiteral("completed"), totals.completed}, {QStringLiteral("failed"), totals.failed},
                                                   {QStringLiteral("before"), batchSize(totals.original)}, {QStringLiteral("after"), batchSize(totals.result)}}),
                            .warning = cancelled || totals.failed > 0,
                            .glyph = cancelled ? QStringLiteral("stop_circle") : totals.failed == 0 ? QString() : QStringLiteral("warning")};
    // The button is added even without an output folder, but disabled and with no action attached.
    ToolResultAction open{.text = t("convert_tools.open_output_folder", "打开目录"), .glyph = QStringLiteral("folder_open"),
                          .filled = true, .enabled = s.outputDir().has_value()};
    if (s.outputDir()) {
        // The folder itself opens, not its parent.
        open.run = [inside = QDir(*s.outputDir()).filePath(QStringLiteral("."))] {
            launchGuarded(FileUtilsService::instance().openFolder(inside));
        };
    }
    shown.actions.append(std::move(open));
    // Set before the content, because the card's style reads this flag and would otherwise colour
    // the new title by the previous result. It also has to be read from `shown` before the next
    // line moves it away.
    resultWarning_ = shown.warning;
    result_->setContent(std::move(shown));
}

}  // namespace tolvane
