#include "features/image_tools/presentation/pages/image_overlay/image_overlay_page.h"

#include "features/image_tools/presentation/pages/composition_common/cached_image_preview.h"
#include "features/image_tools/presentation/pages/composition_common/composition_band.h"
#include "features/image_tools/presentation/pages/composition_common/composition_content.h"
#include "features/image_tools/presentation/pages/composition_common/composition_drop_body.h"
#include "features/image_tools/presentation/pages/composition_common/composition_job.h"
#include "features/image_tools/presentation/pages/composition_common/highlight_frame.h"
#include "features/image_tools/presentation/pages/composition_common/image_input_collection.h"
#include "features/image_tools/presentation/pages/composition_common/selected_row_fill.h"
#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"
#include "features/image_tools/presentation/pages/image_overlay/overlay_settings_panel.h"
#include "features/image_tools/presentation/pages/image_stitch/stitch_actions.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/services/overlay/overlay_compositor.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/reorderable_card_list.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

Qt::Alignment alignmentOf(const QString& direction)
{
    static const QHash<QString, Qt::Alignment> map = {
        {"topLeft", Qt::AlignTop | Qt::AlignLeft},         {"top", Qt::AlignTop | Qt::AlignHCenter},
        {"topRight", Qt::AlignTop | Qt::AlignRight},       {"left", Qt::AlignVCenter | Qt::AlignLeft},
        {"right", Qt::AlignVCenter | Qt::AlignRight},      {"bottomLeft", Qt::AlignBottom | Qt::AlignLeft},
        {"bottom", Qt::AlignBottom | Qt::AlignHCenter},    {"bottomRight", Qt::AlignBottom | Qt::AlignRight}};
    return map.value(direction, Qt::AlignCenter);
}

// The stack of visible layers over the 10-px checkerboard; the base fits the box, the others
// keep their own pixel size.
class OverlayPreview : public CachedImagePreview {
public:
    OverlayPreview(ThumbnailCache& cache, QList<OverlayImage> layers, QString direction)
        : CachedImagePreview(cache, QStringLiteral("overlay_preview")), layers_(std::move(layers)), direction_(std::move(direction))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        smoothHints(painter);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.setClipPath(clip);
        const bool anyVisible = std::any_of(layers_.begin(), layers_.end(), [](const auto& l) { return l.isVisible; });
        if (!anyVisible) {
            painter.fillRect(rect(), themeOf(this).colorScheme.surface);
            painter.setPen(themeOf(this).colorScheme.onSurfaceVariant);
            painter.drawText(rect(), Qt::AlignCenter, t("image_tools.overlay.all_layers_hidden", "所有图层都已隐藏"));
            return;
        }
        for (int row = 0; row * 10 < height(); ++row) {
            for (int col = 0; col * 10 < width(); ++col) {
                painter.fillRect(QRect(col * 10, row * 10, 10, 10), QColor((col + row) % 2 ? 0xFFF5F5F5 : 0xFFBDBDBD));
            }
        }
        const Qt::Alignment align = alignmentOf(direction_);
        for (int i = 0; i < layers_.size(); ++i) {
            const OverlayImage& layer = layers_[i];
            if (!layer.isVisible) {
                continue;
            }
            QSizeF size(layer.width, layer.height);
            if (i == 0 && (size.width() > width() || size.height() > height())) {
                size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
            }
            const double x = align & Qt::AlignLeft ? 0 : align & Qt::AlignRight ? width() - size.width() : (width() - size.width()) / 2;
            const double y = align & Qt::AlignTop ? 0 : align & Qt::AlignBottom ? height() - size.height() : (height() - size.height()) / 2;
            const QImage image = cache().image(layer.path);
            if (image.isNull()) {
                continue;
            }
            painter.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
            painter.drawImage(QRectF(x, y, size.width(), size.height()), image);
            painter.setOpacity(1);
        }
    }

private:
    QList<OverlayImage> layers_;
    QString direction_;
};

}  // namespace

ImageOverlayPage::ImageOverlayPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      feedback_(feedback),
      picker_(picker),
      inputs_(this, feedback, std::move(picker), StitchActions::formats(),
              [this](QStringList paths) { return addImageFiles(std::move(paths)); }),
      thumbnails_(std::make_unique<ThumbnailCache>()),
      run_(compositionRun(this,
                          {.start = t("image_tools.overlay.start_overlay", "开始叠加"),
                           .busy = t("image_tools.layout.processing", "处理中..."),
                           .glyph = QStringLiteral("merge_type"),
                           .doneTitleKey = QStringLiteral("image_tools.overlay.complete"),
                           .doneTitleFallback = QStringLiteral("叠加完成！"),
                           .failedKey = QStringLiteral("image_tools.overlay.failed"),
                           .failedFallback = QStringLiteral("叠加失败: {error}")},
                          feedback, [this] { return prepareRun(); }))
{
    setObjectName(QStringLiteral("image_overlay_page"));
    frame_ = ToolPageFrame::fill(this, {.title = t("image_tools.overlay.title", "图片叠加"),
                                        .subtitle = std::nullopt,
                                        .glyph = QStringLiteral("layers"),
                                        .onBack = std::move(onBack)});
    frame_->followRun(*run_);
    rebuildBody();
    rebuildBottomBar();
}

ImageOverlayPage::~ImageOverlayPage() = default;

void ImageOverlayPage::rebuildBody()
{
    panel_ = nullptr;
    contentHolder_ = nullptr;
    content_ = nullptr;
    inputs_.lightFrame(nullptr);
    if (layers_.isEmpty()) {
        frame_->setActions(nullptr);
        frame_->setBody(inputs_.emptyBody(
            {.inset = {32, 32, 32, 32},
             .accent = ChoiceTile::secondary(),
             .title = t("image_tools.overlay.select_image", "添加需要叠加的图片"),
             .subtitle = t("image_tools.overlay.drop_hint", "选择多张图片，将按照图层顺序叠加\n第一张为底图，后面的依次叠加在上方\n支持拖拽文件或文件夹"),
             .glyph = QStringLiteral("layers")}));
        return;
    }
    frame_->setActions(compositionClearAction(QStringLiteral("overlay_clear_all"), [this] { clearAll(); }));
    auto* main = inputs_.dropArea();
    contentHolder_ = main;
    OverlayPanelCallbacks callbacks;
    callbacks.onPositionChanged = [this](const QString& id) { setDirection(id); };
    callbacks.onLayerOpacityChanged = [this](double percent) { setLayerOpacity(percent); };
    callbacks.onSelectOutputDir = [this] { launchGuarded(selectOutputDir()); };
    callbacks.onSuffixChanged = [this](const QString& text) { setSuffix(text); };
    panel_ = new OverlaySettingsPanel(suffix_, callbacks);
    frame_->setBody(ToolPageFrame::sidePanelBody(main, panel_));
    syncPanel();
    rebuildContent();
}

void ImageOverlayPage::syncPanel()
{
    if (panel_) {
        panel_->sync(direction_, selected_, layers_, outputDir_, suffix_);
    }
}

void ImageOverlayPage::rebuildContent()
{
    if (!contentHolder_) {
        return;
    }
    QVBoxLayout* column = renewCompositionContent(contentHolder_, content_);
    const auto [header, headerRow] = compositionBand({16, 12, 16, 12}, -1);
    headerRow->addWidget(glyphLabel(QStringLiteral("layers"), 16, [](const ThemeData& th) { return th.colorScheme.onSecondaryContainer; }));
    headerRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("image_tools.overlay.layers"), QStringLiteral("{count} 个图层"),
                                                 {{QStringLiteral("count"), QString::number(layers_.size())}}),
                                     styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700), QStringLiteral("overlay_layer_count")));
    headerRow->addStretch();
    inputs_.addButtonsTo(headerRow, {.addLabel = t("image_tools.overlay.add_layer", "添加图层"),
                                     .addKey = QStringLiteral("overlay_add_layer"),
                                     .folderLabel = t("image_tools.overlay.add_folder", "添加文件夹"),
                                     .folderKey = QStringLiteral("overlay_add_folder")});
    column->addWidget(header);

    auto* middle = rowLayout({0, 0, 16, 16}, 16);
    auto* listPane = new QWidget;
    listPane->setFixedWidth(260);
    auto* listColumn = columnLayout(listPane, {12, 12, 0, 0});
    listColumn->addWidget(themedLabel(t("image_tools.overlay.layer_list", "图层列表"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    auto* list = new ReorderableCardList(QStringLiteral("overlay_layer_list"), 0, {}, [this](int from, int to) { reorderLayer(from, to); },
                                         {.cardGap = 0});
    const int n = int(layers_.size());
    for (int display = 0; display < n; ++display) {
        const int index = n - 1 - display;
        const OverlayImage& layer = layers_[index];
        auto* item = new QListWidgetItem(list);
        auto* row = new QWidget;
        row->setObjectName(MCPDebugKeys::imageOverlayLayer(layer.path));
        auto* rowBox = rowLayout(row, {6, 4, 6, 4}, 6);
        rowBox->addWidget(glyphLabel(QStringLiteral("drag_indicator"), 16, [](const ThemeData& th) { return statusVisualOf(th).neutral; }));
        auto* eye = appIconButton(IconButtonVariant::standard, layer.isVisible ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                  layer.isVisible ? t("image_tools.overlay.hide", "隐藏") : t("image_tools.overlay.show", "显示"),
                                  QStringLiteral("overlay_visibility_%1").arg(index));
        connect(eye, &QToolButton::clicked, this, [this, index] { toggleVisibility(index); });
        rowBox->addWidget(eye);
        auto* texts = columnLayout(0);
        const bool selected = selected_ == index;
        texts->addWidget(themedLabel(index == 0 ? t("image_tools.overlay.base_image", "底图")
                                                : tolvane::tr(QStringLiteral("image_tools.overlay.layer_n"), QStringLiteral("图层 {n}"),
                                                              {{QStringLiteral("n"), QString::number(index)}}),
                                     sizeLook(12, selected ? 700 : 500,
                                              selected ? ColorFn([](const ThemeData& th) { return th.colorScheme.secondary; })
                                                       : (layer.isVisible ? onSurface()
                                                                          : ColorFn([](const ThemeData& th) { return statusVisualOf(th).neutral; })))));
        texts->addWidget(themedElidedLabel(layer.fileName, 1, sizeLook(10, 400, onSurfaceVariant())));
        rowBox->addLayout(texts, 1);
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("image_tools.common.remove", "删除"),
                                     QStringLiteral("overlay_remove_%1").arg(index));
        connect(remove, &QToolButton::clicked, this, [this, index] { removeLayer(index); });
        rowBox->addWidget(remove);
        if (selected) {
            fillSelectedRow(row, [](const ThemeData& th) { return th.colorScheme.secondaryContainer; });
        }
        item->setSizeHint(QSize(240, 48));
        list->setItemWidget(item, row);
    }
    connect(list, &QListWidget::itemClicked, this, [this, list, n](QListWidgetItem* item) { selectLayer(n - 1 - list->row(item)); });
    listColumn->addWidget(list, 1);
    middle->addWidget(listPane);
    auto* previewFrame = new HighlightFrame(12, false, ChoiceTile::secondary());
    inputs_.lightFrame(previewFrame);
    auto* inset = columnLayout(previewFrame, {2, 2, 2, 2});
    inset->addWidget(new OverlayPreview(*thumbnails_, layers_, direction_));
    auto* previewColumn = columnLayout({0, 16, 0, 0});
    previewColumn->addWidget(previewFrame);
    middle->addLayout(previewColumn, 1);
    column->addLayout(middle, 1);
    contentHolder_->layout()->addWidget(content_);
}

void ImageOverlayPage::rebuildBottomBar()
{
    showCompositionRunBar(*frame_, run_, layers_.size(), QStringLiteral("overlay_start"), [this] {
        return themedLabel(tolvane::tr(QStringLiteral("image_tools.overlay.layers"), QStringLiteral("{count} 个图层"),
                                       {{QStringLiteral("count"), QString::number(layers_.size())}}),
                           styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    });
}

void ImageOverlayPage::selectLayer(int index)
{
    if (index >= 0 && index < layers_.size()) {
        selected_ = index;
        syncPanel();
        rebuildContent();
    }
}

void ImageOverlayPage::toggleVisibility(int index)
{
    if (index >= 0 && index < layers_.size()) {
        layers_[index] = layers_[index].copyWith(!layers_[index].isVisible, std::nullopt);
        rebuildContent();
    }
}

void ImageOverlayPage::removeLayer(int index)
{
    selected_ = removeOverlayLayer(layers_, index, selected_);
    if (layers_.isEmpty()) {
        rebuildBody();
    } else {
        syncPanel();
        rebuildContent();
    }
    rebuildBottomBar();
}

void ImageOverlayPage::reorderLayer(int fromDisplay, int toDisplay)
{
    selected_ = reorderOverlayLayers(layers_, fromDisplay, toDisplay, selected_);
    syncPanel();
    rebuildContent();
}

void ImageOverlayPage::setDirection(const QString& direction)
{
    direction_ = direction;
    syncPanel();
    rebuildContent();
}

void ImageOverlayPage::setLayerOpacity(double percent)
{
    if (selected_ && *selected_ > 0 && *selected_ < layers_.size()) {
        layers_[*selected_] = layers_[*selected_].copyWith(std::nullopt, percent / 100);
        rebuildContent();
    }
}

void ImageOverlayPage::setSuffix(const QString& suffix)
{
    suffix_ = suffix;
}

void ImageOverlayPage::clearAll()
{
    layers_.clear();
    selected_.reset();
    rebuildBody();
    rebuildBottomBar();
}

QCoro::Task<void> ImageOverlayPage::addImageFiles(QStringList paths)
{
    return StitchActions::addNewItems(
        std::move(paths), this, &loading_,
        [this](const QString& path) { return std::any_of(layers_.begin(), layers_.end(), [&](const auto& l) { return l.path == path; }); },
        [this] {
            return [this](const StitchImageItem& item) {
                const bool wasEmpty = layers_.isEmpty();
                layers_.append({item.path, item.fileName, item.width, item.height, 1.0, true});
                if (wasEmpty) {
                    rebuildBody();
                } else {
                    syncPanel();
                    rebuildContent();
                }
                rebuildBottomBar();
            };
        });
}

QCoro::Task<void> ImageOverlayPage::selectOutputDir()
{
    return pickFolderInto(picker_, this, [this](const QString& folder) {
        outputDir_ = folder;
        syncPanel();
    });
}

std::optional<ToolRunJob<SavedFile>> ImageOverlayPage::prepareRun()
{
    if (layers_.size() < 2) {
        feedback_.warning(t("image_tools.overlay.at_least_2", "请至少添加2张图片"));
        return std::nullopt;
    }
    QList<OverlayLayerInput> inputs;
    for (const OverlayImage& layer : layers_) {
        inputs.append({layer.path, layer.opacity, layer.isVisible});
    }
    const QString trimmed = suffix_.trimmed();
    const QString suffix = trimmed.isEmpty() ? QStringLiteral("_overlay") : trimmed;
    const QString decodeFailed = t("image_tools.common.decode_failed", "无法解析图片");
    return compositionJob(picker_, this, outputDir_,
                          [this](const QString& folder) {
                              outputDir_ = folder;
                              syncPanel();
                          },
                          writeOnWorker([inputs, direction = direction_, suffix, decodeFailed](const QString& folder) {
                              return OverlayCompositor::composeToFileNow(inputs, direction, folder, suffix, decodeFailed);
                          }));
}

}  // namespace tolvane
