#include "features/convert/presentation/batch_convert/batch_convert_tool_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/image_thumbnail.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/cards/gradient_icon_badge.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/spoken_row_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kDropZonePadding = 12;
constexpr int kTileWidth = 140;
constexpr int kTileHeight = 165;  // width to height 0.85

QString batchSize(qint64 bytes)
{
    return formatFileSize(bytes, FileSizeTopUnit::megabyte);
}

QString fileGlyph(const QString& name)
{
    const QString extension = batchExtensionOf(name);
    if (QStringList{"jpg", "jpeg", "png", "gif", "webp", "bmp"}.contains(extension)) {
        return QStringLiteral("image");
    }
    if (QStringList{"mp4", "mov", "avi", "mkv"}.contains(extension)) {
        return QStringLiteral("movie");
    }
    if (QStringList{"mp3", "wav", "flac", "aac"}.contains(extension)) {
        return QStringLiteral("audiotrack");
    }
    return QStringLiteral("insert_drive_file");
}

// A colour of the status colours of the theme in force, read where it is painted.
ColorFn statusColor(QColor StatusVisualTheme::*tone)
{
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

// What the tile shows at its top: the remove button of a file waiting, else its status glyph.
const char* const kTileMark = "tolvane_batch_tile_mark";
// Marks the tile's size line: the file's, or its output's once converted.
const char* const kTileSize = "tolvane_batch_tile_size";

}  // namespace

BatchConvertToolPage::BatchConvertToolPage(BatchConvertConfig config, AppFeedbackNotifier& feedback,
                                           std::shared_ptr<FilePicker> picker, ConvertToolServices services,
                                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      tiles_({.keyOf = [](const std::shared_ptr<BatchFile>& file) { return file->path; },
              .make = [this](const std::shared_ptr<BatchFile>& file) { return makeTile(file); },
              .update = [this](QWidget* tile, const std::shared_ptr<BatchFile>& file) { showTile(tile, *file); }})
{
    setObjectName(QStringLiteral("convert_full_batch_page"));
    const QString title = config.title;
    session_ = new BatchConvertSession(std::move(config), feedback, std::move(picker), services, this);
    auto* body = new QWidget;
    main_ = columnLayout(body, {24, 16, 24, 16}, 12);
    main_->addWidget(buildUnavailableBanner());
    main_->addWidget(buildHeader());
    listArea_ = convertFileListArea(QStringLiteral("convert_full_batch_drop_zone"), kDropZonePadding,
                                    {.empty = buildEmptyState(), .list = buildGrid()});
    main_->addWidget(listArea_, 1);
    main_->addWidget(buildBottomBar());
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
    connect(session_, &BatchConvertSession::changed, this, [this] { showState(); });
    showState();
}

QWidget* BatchConvertToolPage::buildUnavailableBanner()
{
    auto* banner = new ConvertCardFrame;
    banner->setObjectName(QStringLiteral("convert_full_batch_unavailable"));
    banner->setTint([](const ThemeData& theme) -> std::optional<QColor> { return statusVisualOf(theme).error; });
    auto* row = rowLayout(banner, {12, 8, 12, 8});
    row->addWidget(glyphLabel(QStringLiteral("cloud_off"), 20, statusColor(&StatusVisualTheme::error)));
    bannerText_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, statusColor(&StatusVisualTheme::error)));
    row->addWidget(bannerText_, 1);
    banner_ = banner;
    return banner;
}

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
    connect(folder, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFolder(this)); });
    row->addWidget(folder);
    auto* add = appButton(ButtonVariant::filled, t("add_files", "添加文件"), QStringLiteral("convert_full_batch_add_files"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(session_->pickFiles(this)); });
    row->addWidget(add);
    return card;
}

QWidget* BatchConvertToolPage::buildEmptyState()
{
    const QStringList& extensions = session_->config().inputExtensions;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    // One badge for each state of a drag, the one that holds shown.
    dropBadge_ = iconBadge(QStringLiteral("download"), 36, 16);
    uploadBadge_ = iconBadge(QStringLiteral("upload_file"), 36, 16);
    column->addWidget(dropBadge_, 0, Qt::AlignHCenter);
    column->addWidget(uploadBadge_, 0, Qt::AlignHCenter);
    dropTitle_ = addAlignedText(column, themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)), Qt::AlignHCenter);
    QStringList upper;
    for (const QString& extension : extensions) {
        upper.append(extension.toUpper());
    }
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

QWidget* BatchConvertToolPage::buildGrid()
{
    auto* scroll = framelessScrollArea();
    auto* grid = new QWidget;
    tileFlow_ = new FlowLayout(12, 12, grid);
    scroll->setWidget(grid);
    return scroll;
}

QWidget* BatchConvertToolPage::makeTile(const std::shared_ptr<BatchFile>& file)
{
    auto* tile = new ConvertCardFrame;
    tile->setFixedSize(kTileWidth, kTileHeight);
    auto* column = columnLayout(tile, {8, 8, 8, 8}, 4);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    // One mark for each status, the file's own shown.
    auto* remove = appButton(ButtonVariant::text, QString(), QStringLiteral("convert_full_batch_remove_file"));
    setButtonGlyph(remove, QStringLiteral("close"));
    // The glyph alone shows what it does: the name says it, and of which file.
    const QString removeText = t("convert.batch.remove_file", "移除 {name}", {{QStringLiteral("name"), file->name}});
    remove->setToolTip(removeText);
    remove->setAccessibleName(removeText);
    connect(remove, &QPushButton::clicked, this, [this, weak = std::weak_ptr<BatchFile>(file)] { removeFile(weak); });
    const std::pair<QWidget*, BatchFileStatus> marks[] = {
        {remove, BatchFileStatus::pending},
        {glyphLabel(QStringLiteral("check_circle"), 18, statusColor(&StatusVisualTheme::success)), BatchFileStatus::completed},
        {glyphLabel(QStringLiteral("cancel"), 18, statusColor(&StatusVisualTheme::error)), BatchFileStatus::failed},
        {glyphLabel(QStringLiteral("hourglass_top"), 18, onSurfaceVariant()), BatchFileStatus::processing},
    };
    for (const auto& [mark, status] : marks) {
        mark->setProperty(kTileMark, int(status));
        top->addWidget(mark);
    }
    column->addLayout(top);
    column->addWidget(file->isImage() ? imageThumbnail(file->path, 64) : glyphLabel(fileGlyph(file->name), 40, onSurfaceVariant()),
                      1, Qt::AlignHCenter);
    auto* name = themedElidedLabel(file->name, 1, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600));
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    auto* size = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    size->setProperty(kTileSize, true);
    column->addWidget(size, 0, Qt::AlignHCenter);
    showTile(tile, *file);
    return tile;
}

void BatchConvertToolPage::showTile(QWidget* tile, const BatchFile& file) const
{
    auto* frame = static_cast<ConvertCardFrame*>(tile);
    if (file.status == BatchFileStatus::completed) {
        frame->setTint(statusColor(&StatusVisualTheme::success));
    } else if (file.status == BatchFileStatus::failed) {
        frame->setTint(statusColor(&StatusVisualTheme::error));
    } else {
        frame->setTint(std::optional<QColor>());
    }
    QLabel* size = nullptr;
    for (auto* part : tile->findChildren<QWidget*>()) {
        const QVariant status = part->property(kTileMark);
        if (status.isValid()) {
            part->setVisible(status.toInt() == int(file.status));
        }
        if (part->property(kTileSize).toBool()) {
            size = qobject_cast<QLabel*>(part);
        }
    }
    size->setText(batchSize(file.resultSize.value_or(file.size)));
    setThemedLook(size, styleLook(&TextTheme::labelSmall, !file.resultSize           ? onSurfaceVariant()
                                                          : *file.resultSize < file.size ? statusColor(&StatusVisualTheme::success)
                                                                                         : statusColor(&StatusVisualTheme::warning)));
}

void BatchConvertToolPage::removeFile(const std::weak_ptr<BatchFile>& file)
{
    const std::shared_ptr<BatchFile> listed = file.lock();
    const auto& files = session_->files();
    for (int i = 0; listed && i < files.size(); ++i) {
        if (files[i] == listed) {
            session_->removeFile(i);
            return;
        }
    }
}

QWidget* BatchConvertToolPage::buildBottomBar()
{
    BatchConvertSession& s = *session_;
    auto* bar = new QWidget;
    auto* column = columnLayout(bar, {0, 0, 0, 0}, 8);
    // Shown while files wait for a run.
    options_ = new QWidget;
    auto* flow = new FlowLayout(12, 8, options_);
    copyStreams_ = new SwitchSettingTile(t("convert.batch.copy_streams", "复制原始流"), {}, s.copyStreams(),
                                         [this](bool v) { session_->setCopyStreams(v); }, QStringLiteral("content_copy"));
    flow->addWidget(copyStreams_);
    stripMetadata_ = new SwitchSettingTile(t("convert.batch.strip_metadata", "清除元数据"), {}, s.stripMetadata(),
                                           [this](bool v) { session_->setStripMetadata(v); }, QStringLiteral("cleaning_services"));
    flow->addWidget(stripMetadata_);
    // These two while the streams are encoded anew.
    targetBitrate_ = new SwitchSettingTile(t("convert.batch.target_bitrate", "目标码率"), {}, s.useTargetBitrate(),
                                           [this](bool v) { session_->setUseTargetBitrate(v); }, QStringLiteral("speed"));
    flow->addWidget(targetBitrate_);
    // Steps of 10: finer quality steps make no visible difference in a batch.
    auto* slider = qualitySlider(s.quality(), 10, 100, [this](int v) { session_->setQuality(v); }, {},
                                 QStringLiteral("convert_full_batch_quality"), 9);
    slider->setMinimumWidth(240);
    // No row title stands above it here: the slider is named for what it sets.
    nameControlByLabel(slider, t("quality_label", "质量"));
    flow->addWidget(slider);
    quality_ = slider;
    column->addWidget(options_);
    // Built on the page, so that it keeps the status colours of the page's theme.
    result_ = new ToolResultCard(batchConvertResultStyle([this] { return resultWarning_; }), ToolResultContent{},
                                 QStringLiteral("convert_full_batch"), this);
    column->addWidget(result_);
    auto* actions = new QHBoxLayout;
    fileCount_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()));
    actions->addWidget(fileCount_);
    sizeChange_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    actions->addWidget(sizeChange_);
    actions->addStretch(1);
    convertAgain_ = appButton(ButtonVariant::outlined, t("convert.batch.convert_again", "重新转换"));
    setButtonGlyph(convertAgain_, QStringLiteral("refresh"));
    connect(convertAgain_, &QPushButton::clicked, this, [this] { session_->resetResults(); });
    actions->addWidget(convertAgain_);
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

void BatchConvertToolPage::showState()
{
    const bool available = session_->isServiceAvailable();
    banner_->setVisible(!available);
    if (!available) {
        bannerText_->setText(tolvane::tr(QStringLiteral("feedback.node_unavailable"), QStringLiteral("node_agent 未连接：{message}"),
                                         {{QStringLiteral("message"), session_->serviceUnavailableMessage()}}));
    }
    const bool dragging = session_->isDragging();
    dropBadge_->setVisible(dragging);
    uploadBadge_->setVisible(!dragging);
    dropTitle_->setText(dragging ? t("convert.batch.release_to_add", "释放以添加文件") : t("convert.batch.drop_here", "拖拽文件或文件夹到此处"));
    listArea_->setDraggedOver(dragging);
    listArea_->showListed(!session_->files().isEmpty());
    showFiles();
    showBottomBar();
}

void BatchConvertToolPage::showFiles()
{
    const QList<QWidget*>& tiles = tiles_.sync(session_->files());
    bool inOrder = tileFlow_->count() == tiles.size();
    for (int i = 0; inOrder && i < tiles.size(); ++i) {
        inOrder = tileFlow_->itemAt(i)->widget() == tiles[i];
    }
    if (inOrder) {
        return;
    }
    // The flow has no insert: its tiles are taken out and laid in again in the list's order.
    QList<QWidget*> placed;
    for (int i = 0; i < tileFlow_->count(); ++i) {
        placed.append(tileFlow_->itemAt(i)->widget());
    }
    for (QWidget* tile : std::as_const(placed)) {
        tileFlow_->removeWidget(tile);
    }
    for (QWidget* tile : tiles) {
        tileFlow_->addWidget(tile);
        if (!placed.contains(tile)) {
            // A tile made now shows with the list it joins (a layout would show it on the next
            // turn of the event loop) and is reached by Tab where it stands, before the options
            // and the run.
            tile->show();
            placeTabStopsWhereHeld(tile);
        }
    }
}

void BatchConvertToolPage::showBottomBar()
{
    const BatchConvertSession& s = *session_;
    int completed = 0;
    int failed = 0;
    qint64 original = 0;
    qint64 result = 0;
    for (const auto& file : s.files()) {
        completed += file->status == BatchFileStatus::completed ? 1 : 0;
        failed += file->status == BatchFileStatus::failed ? 1 : 0;
        original += file->size;
        result += file->resultSize.value_or(file->size);
    }
    const bool listed = !s.files().isEmpty();
    options_->setVisible(listed && !s.hasResults());
    targetBitrate_->setVisible(!s.copyStreams());
    quality_->setVisible(!s.copyStreams());

    result_->setVisible(s.hasResults());
    if (s.hasResults()) {
        const bool cancelled = s.isCancelling();
        ToolResultContent shown{.success = true,
                                .message = cancelled     ? t("convert.batch.cancelled", "转换已取消")
                                           : failed == 0 ? t("feedback.convert_complete", "转换完成")
                                                         : t("convert.batch.done_with_failures", "转换完成，存在失败项"),
                                .detail = tolvane::tr(QStringLiteral("convert.batch.result_summary"), QStringLiteral("成功 {completed} 个，失败 {failed} 个，{before} → {after}"),
                                                      {{QStringLiteral("completed"), completed}, {QStringLiteral("failed"), failed},
                                                       {QStringLiteral("before"), batchSize(original)}, {QStringLiteral("after"), batchSize(result)}}),
                                .warning = cancelled || failed > 0,
                                .glyph = cancelled ? QStringLiteral("stop_circle") : failed == 0 ? QString() : QStringLiteral("warning")};
        ToolResultAction open{.text = t("convert_tools.open_output_folder", "打开目录"), .glyph = QStringLiteral("folder_open"),
                              .filled = true, .enabled = s.outputDir().has_value()};
        if (s.outputDir()) {
            // The folder itself opens, not its parent.
            open.run = [inside = QDir(*s.outputDir()).filePath(QStringLiteral("."))] {
                launchGuarded(FileUtilsService::instance().openFolder(inside));
            };
        }
        shown.actions.append(std::move(open));
        resultWarning_ = shown.warning;
        result_->setContent(std::move(shown));
    }

    fileCount_->setVisible(listed);
    if (listed) {
        fileCount_->setText(tolvane::tr(QStringLiteral("convert.batch.file_count"), QStringLiteral("{count} 个文件"),
                                        {{QStringLiteral("count"), s.files().size()}}));
    }
    sizeChange_->setVisible(listed && s.hasResults());
    if (listed && s.hasResults()) {
        const bool smaller = result < original;
        const qint64 percent = original <= 0 ? 0
                               : smaller    ? std::llround((1 - double(result) / double(original)) * 100)
                                            : std::llround((double(result) / double(original) - 1) * 100);
        sizeChange_->setText((smaller ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(percent) + QStringLiteral("%"));
        setThemedLook(sizeChange_, styleLook(&TextTheme::labelMedium, statusColor(smaller ? &StatusVisualTheme::success : &StatusVisualTheme::warning)));
    }
    convertAgain_->setVisible(s.hasResults());
}

}  // namespace tolvane
