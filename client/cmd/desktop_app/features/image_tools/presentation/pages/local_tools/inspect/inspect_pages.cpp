/*
 * Builds three pages that each show facts about one chosen image together with its preview. A page
 * pairs shell_, which holds the path, the views and the texts, with run_, which does the reading;
 * shell_ has to be declared before run_, because making the run takes shell_.texts(). An image
 * goes through loadImage() to shell_.load(), the run's call reads it with the page's service, and
 * the end handler stores the outcome, calls setRows() and then showResult(). Each constructor
 * builds its widgets once and calls setRows() before there is a record, so setRows() has to work
 * with and without data.
 */
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_pages.h"

#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_preview_card.h"
#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_result_view.h"
#include "core/platform/file_picker/file_picker.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tolvane {

namespace {

// Gives both widgets the same stretch, so a result 1024 wide leaves 500 for each after the gap of
// 24, as long as their minimum sizes allow it. The detail gets a scroll area of its own, so a long
// list of tags moves while the picture stays in place. There is no narrow form: the pair stays a
// row at every width.
QWidget* sideBySide(QWidget* preview, QWidget* detail)
{
    auto* result = new QWidget;
    auto* row = rowLayout(result, {0, 0, 0, 0}, 24);
    row->addWidget(preview, 1);
    row->addWidget(framelessScrollAreaOf(detail), 1);
    return result;
}

// A square of one colour. It paints nothing but colour_, so a change of colour needs a repaint and
// no new layout.
class Swatch : public QWidget {
public:
    Swatch() { setFixedSize(28, 28); }

    void setColour(QColor colour)
    {
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Pulled in by 1 on every side, the box is 26 by 26 inside the widget's 28, which leaves
        // room for the outline. The faint black outline keeps a white or very pale colour visible
        // on a light surface.
        paintRoundedBox(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6, colour_, BorderSide{QColor(0, 0, 0, 40), 1});
    }

private:
    QColor colour_;
};

}  // namespace

// One of the dominant colours: its swatch, its code and its share.
class ColourChip : public QWidget {
public:
    // The member initialisers have already made swatch_ and text_ when this body runs; adding them
    // to the row makes them children of the chip, which then deletes them.
    ColourChip()
    {
        auto* row = rowLayout(this, {0, 0, 0, 0}, 6);
        row->addWidget(swatch_);
        row->addWidget(text_);
    }

    void setColour(const ColorInfo& info)
    {
        swatch_->setColour(info.color);
        // HexRgb leaves out the alpha, and the upper case turns #ff8800 into #FF8800.
        text_->setText(info.color.name(QColor::HexRgb).toUpper() + QStringLiteral("  ") + formatPercent(info.ratio, 1));
    }

private:
    Swatch* swatch_ = new Swatch;
    QLabel* text_ = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurface()));
};

// ---- information ----

ImageInfoPage::ImageInfoPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                             QWidget* parent)
    : QWidget(parent),
      shell_(this, feedback, std::move(picker),
             {t("image_tools.info.title", "图片基本信息"), t("image_tools.info.subtitle", "查看文件、尺寸与颜色信息"), QStringLiteral("info"),
              t("image_tools.info.select_image", "选择图片查看信息"), t("image_tools.info.supported_formats", "支持 JPG、PNG、WebP、BMP、GIF 等格式"),
              {{"JPG", "PNG", "WebP", "BMP", "GIF"}}, t("image_tools.info.analyzing", "正在分析图片..."),
              "image_tools.info.read_failed", "无法读取图片信息: {error}"},
             std::move(onBack),
             {.look = InspectClearLook::labelled, .key = QStringLiteral("info_clear_all"), .onClear = [this] { clearImage(); }},
             [this](const QString& path) { loadImage(path); }),
      run_(newInspectRun<ImageFileInfo>(
          this, feedback, shell_.texts(),
          [this]() -> InspectCall<ImageFileInfo> { return [path = *shell_.path()] { return ImageInfoService::instance().inspect(path); }; },
          // The record is replaced only by a load that worked: a failed one shows the new picture
          // with the record before it.
          [this](const std::optional<ImageFileInfo>& info) {
              // When the first load fails there is no earlier record to keep either: info_ stays
              // empty and setRows() fills in its placeholders.
              info_ = info ? info : info_;
              // The cards are filled before the view comes up, so it opens with its rows already
              // set.
              setRows();
              shell_.showResult();
          }))
{
    setObjectName(QStringLiteral("image_info_page"));
    auto* detail = new QWidget;
    auto* column = columnLayout(detail, {0, 0, 0, 0}, 16);
    fileCard_ = new InfoCard(t("image_tools.info.file_info", "文件信息"), {}, QStringLiteral("info_file_card"));
    propsCard_ = new InfoCard(t("image_tools.info.image_props", "图片属性"), {}, QStringLiteral("info_props_card"));
    colourCard_ = new InfoCard(t("image_tools.info.color_info", "颜色信息"), {}, QStringLiteral("info_color_card"));
    for (InfoCard* card : {fileCard_, propsCard_, colourCard_}) {
        column->addWidget(card);
    }
    // The stretch takes the spare height, so the cards keep their own heights at the top of a tall
    // view.
    column->addStretch(1);
    // Has to follow the loop's three cards, since setRows() writes to each of them.
    setRows();
    // The function passed last gives the preview's height in the narrow form: 0.54 * 560 rounds to
    // 302 for a compact area, 0.64 * 560 to 358 for a wider one.
    shell_.holdResult(new InspectResultView(shell_.previewCard(t("image_tools.info.replace_image", "更换")), detail, infoNarrowPreviewHeight));
}

// Dropping info_ matters for the next load: if that one failed, the end handler would otherwise
// bring back the record of the cleared image. The cards keep their old rows until that handler
// calls setRows() again.
void ImageInfoPage::clearImage()
{
    shell_.clear(*run_);
    info_.reset();
}

// Leaves info_ alone, unlike the loadImage() of the two other pages, because the end handler falls
// back on it when the read fails.
bool ImageInfoPage::loadImage(const QString& path)
{
    return shell_.load(path, *run_);
}

// Writes every row of the three cards anew, with a dash for each text that has no record behind
// it. The set of rows is the same for every picture; only the values change.
void ImageInfoPage::setRows()
{
    const std::optional<ImageFileInfo>& i = info_;
    const QString dash = QStringLiteral("-");
    fileCard_->setRows({{t("image_tools.info.filename", "文件名"), i ? i->fileName : dash},
                        {t("image_tools.info.file_path", "文件路径"), i ? i->filePath : dash},
                        {t("image_tools.info.file_size", "文件大小"), i ? i->fileSize : dash},
                        {t("image_tools.info.modified_time", "修改时间"), i ? i->modifiedTime : dash}});
    // Takes a plain number, so without a record width and height read as 0 pixels where the other
    // rows have a dash.
    const auto pixels = [](int v) { return t("image_tools.info.pixels_value", "{value} 像素", {{QStringLiteral("value"), v}}); };
    propsCard_->setRows({{t("image_tools.info.format", "格式"), i ? i->format : dash},
                         {t("image_tools.info.dimensions", "尺寸"), i ? i->dimensions : dash},
                         {t("image_tools.info.width", "宽度"), pixels(i ? i->width : 0)},
                         {t("image_tools.info.height", "高度"), pixels(i ? i->height : 0)},
                         {t("image_tools.info.aspect_ratio", "宽高比"), i ? i->aspectRatio : dash},
                         {t("image_tools.info.total_pixels", "总像素"), i ? i->pixelCount : dash}});
    // The depth shown is that of a whole pixel, not of one channel: 8 bits in 4 channels give 32,
    // and 8 bits in 3 channels give 24.
    colourCard_->setRows(
        {{t("image_tools.info.color_depth", "色彩深度"),
          i ? t("image_tools.info.bits_value", "{value} 位", {{QStringLiteral("value"), i->bitsPerChannel * i->numChannels}}) : dash},
         {t("image_tools.info.color_channels", "颜色通道"),
          i ? t("image_tools.info.channels_value", "{value} 通道", {{QStringLiteral("value"), i->numChannels}}) : dash},
         {t("image_tools.info.has_transparency", "是否透明"),
          i ? (i->hasAlpha ? t("image_tools.common.yes", "是") : t("image_tools.common.no", "否")) : dash}});
}

// ---- EXIF ----

ImageExifPage::ImageExifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                             QWidget* parent)
    : QWidget(parent),
      shell_(this, feedback, std::move(picker),
             {t("image_tools.exif.title", "EXIF 信息"), t("image_tools.exif.subtitle", "查看相机、拍摄参数与位置信息"), QStringLiteral("photo_camera"),
              t("image_tools.exif.select_image", "选择图片查看 EXIF 信息"),
              t("image_tools.exif.supported_formats", "支持 JPG、TIFF、DNG 等包含 EXIF 数据的格式"),
              {{"JPG", "JPEG", "TIFF", "DNG", "CR2", "NEF", "ARW", "PNG", "WebP", "HEIC"}}, t("image_tools.exif.reading", "正在读取 EXIF 信息..."),
              "image_tools.exif.read_failed", "读取 EXIF 信息失败: {error}"},
             std::move(onBack),
             {.look = InspectClearLook::labelled, .key = QStringLiteral("exif_clear_all"), .onClear = [this] { clearImage(); }},
             [this](const QString& path) { loadImage(path); }),
      run_(newInspectRun<ExifData>(
          this, feedback, shell_.texts(),
          [this]() -> InspectCall<ExifData> { return [path = *shell_.path()] { return ImageExifService::instance().read(path); }; },
          // A picture without tags shows that it has none, as does one that could not be read.
          [this](const std::optional<ExifData>& data) {
              // loadImage() has emptied data_ before the run, so skipping the assignment leaves it
              // empty and setRows() shows noData_. Both a failed read and a record without tags
              // end this way, which lets the rest of the page take a set data_ to mean at least
              // one tag.
              if (data && !data->isEmpty()) {
                  data_ = data;
              }
              setRows();
              shell_.showResult();
          }))
{
    setObjectName(QStringLiteral("image_exif_page"));
    auto* detail = new QWidget;
    auto* column = columnLayout(detail, {0, 0, 0, 0}, 12);
    QList<SelectOption> options;
    for (const QString& id : ImageExifService::categories()) {
        const QString key = QStringLiteral("image_tools.exif.tab_") + id;
        // The id serves as the option's value and as the fallback text; for "gps" the key is
        // "image_tools.exif.tab_gps". The namespace is spelled out because a plain tr() inside
        // this class would find the static one that Q_OBJECT declares.
        options.append({tolvane::tr(key, id), id, {}});
    }
    categoryTile_ = new SelectSettingTile({.label = t("image_tools.exif.category", "分类"),
                                           .value = category_,
                                           .options = options,
                                           .onChanged = [this](const QVariant& v) { selectCategory(v.toString()); },
                                           .key = QStringLiteral("exif_category")});
    column->addWidget(categoryTile_);
    noData_ = new QWidget;
    auto* noData = columnLayout(noData_, {0, 0, 0, 0}, 12);
    noData->addWidget(themedLabel(t("image_tools.exif.no_exif", "此图片不包含 EXIF 信息"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                  QStringLiteral("exif_no_data")));
    noData->addWidget(themedLabel(t("image_tools.exif.no_exif_hint", "EXIF 信息通常只存在于相机拍摄的原始照片中"),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(noData_);
    gpsCard_ = buildGpsCard();
    column->addWidget(gpsCard_);
    auto* noCategoryData = themedLabel(t("image_tools.exif.no_data_category", "此分类下没有数据"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                                       QStringLiteral("exif_no_category_data"));
    // The returned widget is kept instead of the label, because it is what setRows() shows and
    // hides.
    noCategoryData_ = addAlignedText(column, noCategoryData, Qt::AlignHCenter);
    rows_ = new InfoCard({}, {}, QStringLiteral("exif_rows"));
    rows_->setTextSelectable();
    column->addWidget(rows_);
    column->addStretch(1);
    // Sets the first visibility of the parts below the category tile, so it has to come after all
    // of them are made.
    setRows();
    shell_.holdResult(sideBySide(shell_.previewCard(t("image_tools.exif.replace_image", "更换图片")), detail));
}

// Builds the card without coordinates: the two line labels start empty and setRows() fills them.
// It has to run before the constructor's setRows() call, which already sets the card's visibility.
QWidget* ImageExifPage::buildGpsCard()
{
    auto* gps = new QWidget;
    gps->setObjectName(QStringLiteral("exif_gps_card"));
    auto* gpsColumn = columnLayout(gps, {0, 0, 0, 0});
    auto* head = new QHBoxLayout;
    head->addWidget(glyphLabel(QStringLiteral("location_on"), 20, [](const ThemeData& th) { return th.colorScheme.primary; }));
    head->addWidget(themedLabel(t("image_tools.exif.gps_coords", "GPS 坐标"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    QPushButton* map = appButton(ButtonVariant::tonal, t("image_tools.exif.view_on_map", "在地图中查看"), QStringLiteral("exif_view_on_map"));
    setButtonGlyph(map, QStringLiteral("map"));
    // The coordinates are read at the click, not when the button is made, so the button needs no
    // new connection for another image. They belong to the picture on show, as the card is visible
    // only after setRows() has stored both.
    connect(map, &QPushButton::clicked, this, [this] { openInMaps(latitude_, longitude_); });
    head->addWidget(map);
    gpsColumn->addLayout(head);
    // Going through the addresses of the two members lets one loop make both labels and store each
    // in its own field.
    for (QLabel** line : {&latitudeLine_, &longitudeLine_}) {
        QLabel* label = themedLabel({}, styleLook(&TextTheme::bodyMedium, onSurface()));
        QFont mono = label->font();
        mono.setFamily(QStringLiteral("monospace"));
        label->setFont(mono);
        gpsColumn->addWidget(label);
        *line = label;
    }
    return gps;
}

// category_ is left as it is, so the next image opens in the category chosen last.
void ImageExifPage::clearImage()
{
    shell_.clear(*run_);
    data_.reset();
}

// Reads no file: the tags already in data_ are filtered again. category_ has to be set before
// setRows(), which takes both the filter and the card's title from it.
void ImageExifPage::selectCategory(const QString& category)
{
    category_ = category;
    categoryTile_->setValue(category_);
    setRows();
}

void ImageExifPage::openInMaps(double latitude, double longitude)
{
    launchGuarded(FileUtilsService::instance().openUrl(ImageExifService::mapAddress(latitude, longitude)));
}

// data_ is emptied before the load starts, so the tags of the picture before can't appear under
// the new one, even when the new one has none or fails to load.
bool ImageExifPage::loadImage(const QString& path)
{
    data_.reset();
    return shell_.load(path, *run_);
}

// Decides which part of the detail is shown. Exactly one of noData_ (no tags at all),
// noCategoryData_ (tags, but none in this category) and rows_ is made visible; the GPS card comes
// on top of that, and only in the "gps" category.
void ImageExifPage::setRows()
{
    noData_->setVisible(!data_);
    std::optional<double> latitude;
    std::optional<double> longitude;
    ExifData filtered;
    if (data_) {
        filtered = ImageExifService::filter(*data_, category_);
        if (category_ == QLatin1String("gps")) {
            // EXIF keeps a coordinate without a sign and names the hemisphere in the matching Ref
            // tag, so the parser needs both. The lookup goes to the full data_, so it doesn't
            // depend on what the filter let through.
            latitude = ImageExifService::parseGpsCoordinate(ImageExifService::find(*data_, "GPS GPSLatitude"),
                                                            ImageExifService::find(*data_, "GPS GPSLatitudeRef"));
            longitude = ImageExifService::parseGpsCoordinate(ImageExifService::find(*data_, "GPS GPSLongitude"),
                                                             ImageExifService::find(*data_, "GPS GPSLongitudeRef"));
        }
    }
    // Tests whether both values are present, not whether they differ from zero, so a place on the
    // equator or the prime meridian counts as located. With only one of the two the card stays
    // hidden.
    const bool located = latitude && longitude;
    if (located) {
        // Kept in members because the map button reads them later, after this call's locals are
        // gone.
        latitude_ = *latitude;
        longitude_ = *longitude;
        for (const auto& [line, key, fallback, value] : {std::tuple{latitudeLine_, "image_tools.exif.latitude", "纬度", latitude_},
                                                         std::tuple{longitudeLine_, "image_tools.exif.longitude", "经度", longitude_}}) {
            // Always six decimals, so 31.2304 is written as 31.230400°.
            line->setText(t(key, fallback) + QStringLiteral(": ") + QString::number(value, 'f', 6) + QStringLiteral("°"));
        }
    }
    gpsCard_->setVisible(located);
    noCategoryData_->setVisible(data_ && filtered.isEmpty());
    rows_->setVisible(data_ && !filtered.isEmpty());
    // The visibility is settled above, so leaving here is enough: rows_ keeps its former rows but
    // is hidden.
    if (!data_ || filtered.isEmpty()) {
        return;
    }
    InfoCard::Rows rows;
    const QString thumbnail = t("image_tools.exif.thumbnail", "缩略图");
    for (const ExifTag& tag : filtered) {
        rows.append({ImageExifService::formatTagName(tag.name, thumbnail), tag.printable});
    }
    const QString key = QStringLiteral("image_tools.exif.tab_") + category_;
    rows_->setTitle(tolvane::tr(key, category_));
    rows_->setRows(rows);
}

void ImageExifPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The GPS lines and the thumbnail's tag names put words of the tables into texts of their own.
    if (event->type() == QEvent::LanguageChange) {
        setRows();
    }
}

// ---- colours ----

ImageColorAnalysisPage::ImageColorAnalysisPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                               std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      shell_(this, feedback, std::move(picker),
             {t("image_tools.color_analysis.title", "色彩分析"), t("image_tools.color_analysis.subtitle", "提取主色调与色彩统计"), QStringLiteral("palette"),
              t("image_tools.color_analysis.select_image", "选择图片进行色彩分析"), t("image_tools.info.supported_formats", "支持 JPG、PNG、WebP、BMP、GIF 等格式"),
              {{"JPG", "PNG", "WebP", "BMP", "GIF"}}, t("image_tools.color_analysis.analyzing", "正在分析色彩..."),
              "image_tools.color_analysis.failed", "分析失败: {error}"},
             std::move(onBack),
             {.look = InspectClearLook::glyphOnly, .key = QStringLiteral("color_analysis_clear_all"), .onClear = [this] { clearImage(); }},
             [this](const QString& path) { loadImage(path); }),
      run_(newInspectRun<ImageColorAnalysis>(
          this, feedback, shell_.texts(),
          [this]() -> InspectCall<ImageColorAnalysis> {
              // Path and count are copied into the call when it is made, so a later
              // setColorCount() doesn't change what this analysis works on.
              return [path = *shell_.path(), count = colorCount_] { return ImageColorAnalysisService::instance().analyze(path, count); };
          },
          // A failed analysis for another colour count leaves the one before it shown.
          [this](const std::optional<ImageColorAnalysis>& analysis) {
              // loadImage() empties analysis_ first, so a record kept here is one of the same
              // picture: if the step from 8 to 16 colours fails, the 8 swatches stay while the
              // tile already stands at 16.
              analysis_ = analysis ? analysis : analysis_;
              setRows();
              shell_.showResult();
          }))
{
    setObjectName(QStringLiteral("image_color_analysis_page"));
    auto* detail = new QWidget;
    auto* column = columnLayout(detail, {0, 0, 0, 0}, 16);
    QList<SelectOption> counts;
    // The initial colorCount_ of 8 is among these choices, so the tile starts on an existing
    // option.
    for (int count : {4, 6, 8, 10, 12, 16}) {
        counts.append({t("image_tools.color_analysis.color_count_option", "{count} 色", {{QStringLiteral("count"), count}}), count, {}});
    }
    countTile_ = new SelectSettingTile({.label = t("image_tools.color_analysis.color_count_label", "提取颜色数量"),
                                        .value = colorCount_,
                                        .options = counts,
                                        .onChanged = [this](const QVariant& v) { setColorCount(v.toInt()); },
                                        .useDropdown = true,
                                        .key = QStringLiteral("color_count")});
    column->addWidget(countTile_);
    swatches_ = new QWidget;
    swatches_->setObjectName(QStringLiteral("color_swatches"));
    swatchFlow_ = new FlowLayout(12, 12, swatches_);
    column->addWidget(swatches_);
    stats_ = new InfoCard(t("image_tools.color_analysis.stats", "色彩统计"), {}, QStringLiteral("color_stats_card"));
    column->addWidget(stats_);
    column->addStretch(1);
    // With no analysis yet this hides the swatches and the statistics, leaving the count tile
    // alone.
    setRows();
    // In the narrow form the preview takes 46 % of the area's height, held between 308 and 494: a
    // height of 760 gives 350, one of 500 would give 230 and is raised to 308.
    shell_.holdResult(new InspectResultView(shell_.previewCard(t("image_tools.color_analysis.replace_image", "更换图片")), detail,
                                            colourNarrowPreviewHeight));
}

// colorCount_ survives the clear, so the next image is analysed with the count chosen last.
void ImageColorAnalysisPage::clearImage()
{
    shell_.clear(*run_);
    analysis_.reset();
}

bool ImageColorAnalysisPage::loadImage(const QString& path)
{
    analysis_.reset();
    return shell_.load(path, *run_);
}

// Unlike loadImage() this keeps analysis_, which the end handler needs if the new analysis fails.
// The count is stored before the reload, because the run's call reads colorCount_, and it is
// stored without an image too, so it then applies to the next one loaded.
bool ImageColorAnalysisPage::setColorCount(int count)
{
    colorCount_ = count;
    countTile_->setValue(colorCount_);
    return shell_.reload(*run_);
}

void ImageColorAnalysisPage::setRows()
{
    swatches_->setVisible(analysis_.has_value());
    stats_->setVisible(analysis_.has_value());
    if (!analysis_) {
        return;
    }
    const QList<ColorInfo>& colours = analysis_->dominantColors;
    // Chips are reused and never removed. Going from 8 colours to 4 recolours the first four and
    // hides the rest; going on to 12 shows all 8 again and adds 4. The number follows the colours
    // actually found, not the count asked for.
    while (chips_.size() < colours.size()) {
        chips_.append(new ColourChip);
        swatchFlow_->addWidget(chips_.back());
    }
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (i < colours.size()) {
            chips_[i]->setColour(colours[i]);
        }
        chips_[i]->setVisible(i < colours.size());
    }
    const ColorStats& s = analysis_->stats;
    const auto percent = [](double v) { return formatPercent(v, 1); };
    // The other shares go to formatPercent() as they are, while colorfulness is divided by 100
    // first: 45 is passed as 0.45.
    stats_->setRows({{t("image_tools.color_analysis.avg_brightness", "平均亮度"), percent(s.avgBrightness)},
                     {t("image_tools.color_analysis.avg_saturation", "平均饱和度"), percent(s.avgSaturation)},
                     {t("image_tools.color_analysis.colorfulness", "色彩丰富度"), formatPercent(s.colorfulness / 100, 1)},
                     {t("image_tools.color_analysis.dominant_hue", "主色调"), s.dominantHue},
                     {t("image_tools.color_analysis.tendency", "色彩倾向"), s.colorTendency},
                     {t("image_tools.color_analysis.warm", "暖色"), percent(s.warmRatio)},
                     {t("image_tools.color_analysis.cool", "冷色"), percent(s.coolRatio)},
                     {t("image_tools.color_analysis.neutral", "中性色"), percent(s.neutralRatio)}});
}

}  // namespace tolvane
