// The image OCR page's views: the settings panel with its sections, the content pane (drop zone,
// or the image beside the result) and the statistics chips.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"
#include "core/i18n/joined_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_settings_views.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"

#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "features/image_tools/presentation/widgets/kit_style.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "features/ocr/model/preparation_card/ocr_model_preparation_card.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/width_form.h"
#include "core/labels/format_utils.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tolvane {

namespace {

// A rounded panel of the content pane.
class PanelBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, scheme.surfaceContainerLowest,
                        {scheme.outlineVariant, 1});
    }
};

}  // namespace

// The picture scaled to fit, with the dark veil and ring while recognising.
class ImageOcrPictureView : public QWidget {
public:
    ImageOcrPictureView()
    {
        setMinimumHeight(160);
        auto* column = new QVBoxLayout(this);
        column->setAlignment(Qt::AlignCenter);
        ring_ = new CircularProgress(36, 3, Qt::white);
        column->addWidget(ring_, 0, Qt::AlignHCenter);
        recognizing_ = new QLabel(tolvane::tr(QStringLiteral("image_tools.ocr.recognizing_text"), QStringLiteral("Recognizing text...")));
        recognizing_->setObjectName(QStringLiteral("image_ocr_recognizing"));
        recognizing_->setStyleSheet(QStringLiteral("color: white;"));
        column->addWidget(recognizing_, 0, Qt::AlignHCenter);
        setBusy(false);
    }

    void setImage(const QImage& image, bool broken)
    {
        image_ = image;
        broken_ = broken;
        update();
    }
    void setBusy(bool busy)
    {
        busy_ = busy;
        ring_->setVisible(busy);
        recognizing_->setVisible(busy);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (broken_) {
            const QColor color = themeOf(this).colorScheme.onSurfaceVariant;
            painter.drawPixmap(QPointF(width() / 2.0 - 24, height() / 2.0 - 24), glyphPixmap(QStringLiteral("broken_image"), 48, color, devicePixelRatioF()));
        } else if (!image_.isNull()) {
            const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
        }
        if (busy_) {
            painter.fillRect(rect(), QColor(0, 0, 0, 138));
        }
    }

private:
    QImage image_;
    bool broken_ = false;
    bool busy_ = false;
    CircularProgress* ring_;
    QLabel* recognizing_;
};

QWidget* ImageOCRPage::buildSettingsPanel()
{
    views_ = std::make_unique<SettingsViews>();
    auto* engineHost = new QWidget;
    engineColumn_ = columnLayout(engineHost, {0, 0, 0, 0}, 8);
    views_->engine = new SelectSettingTile(
        {.label = t("image_tools.ocr.engine_select", "Engine selection"),
         .description = t("image_tools.ocr.local_engine_hint", "内置 OCR 本地识别，无需插件；PaddleOCR 使用本机插件"),
         .value = state_.engine,
         .options = {{t("image_tools.ocr.engine_builtin", "内置 OCR（本地）"), QStringLiteral("builtin"), {}},
                     {t("image_tools.ocr.engine_paddle_server", "PaddleOCR server"), QStringLiteral("paddle_server"), {}},
                     {t("image_tools.ocr.engine_paddle_mobile", "PaddleOCR mobile"), QStringLiteral("paddle_mobile"), {}}},
         .onChanged = [this](const QVariant& v) { setEngine(v.toString()); },
         .useDropdown = true,
         .key = QStringLiteral("image_ocr_engine")});
    engineColumn_->addWidget(views_->engine);
    auto* engine = new SettingsSection({.title = t("image_tools.ocr.engine", "Recognition engine"),
                                        .glyph = QStringLiteral("memory"),
                                        .children = {engineHost}});

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, std::pair<const char*, const char*>> languages[] = {
        {"zh", {"image_tools.ocr.lang_zh", "Chinese"}}, {"en", {"image_tools.ocr.lang_en", "English"}},
        {"ja", {"image_tools.ocr.lang_ja", "Japanese"}}, {"ko", {"image_tools.ocr.lang_ko", "Korean"}},
        {"fr", {"image_tools.ocr.lang_fr", "French"}},   {"de", {"image_tools.ocr.lang_de", "German"}},
    };
    for (const auto& [code, text] : languages) {
        const QString value = QString::fromLatin1(code);
        QPushButton* chip = appButton(ButtonVariant::filterChip, t(text.first, text.second), editorKey(kKey, u"lang", value));
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, value](bool on) { toggleLanguage(value, on); });
        flow->addWidget(chip);
        views_->languages.append({value, chip});
    }
    auto* language = new SettingsSection({.title = t("image_tools.ocr.language", "Recognition language"),
                                          .glyph = QStringLiteral("translate"),
                                          .children = {chips}});

    views_->orientation = new SwitchSettingTile(t("image_tools.ocr.detect_orientation", "Detect orientation"),
                                                t("image_tools.ocr.auto_orientation", "Auto-detect text direction"),
                                                state_.detectOrientation, [this](bool on) { setDetectOrientation(on); });
    views_->orientation->setObjectName(QStringLiteral("image_ocr_orientation"));
    views_->layout = new SwitchSettingTile(t("image_tools.ocr.layout_analysis", "Layout analysis"),
                                           t("image_tools.ocr.layout_analysis_hint", "Recognize paragraph structure for documents and screenshots"),
                                           state_.enableLayoutAnalysis,
                                           [this](bool on) { setLayoutAnalysis(on); });
    views_->layout->setObjectName(QStringLiteral("image_ocr_layout"));
    views_->table = new SwitchSettingTile(t("image_tools.ocr.table_recognition", "Table recognition"),
                                          t("image_tools.ocr.table_recognition_hint", "Try to preserve table text structure"),
                                          state_.enableTableRecognition,
                                          [this](bool on) { setTableRecognition(on); });
    views_->table->setObjectName(QStringLiteral("image_ocr_table"));
    auto* preprocess = new SettingsSection({.title = t("image_tools.ocr.preprocess", "Image preprocessing"),
                                            .glyph = QStringLiteral("tune"),
                                            .children = {views_->orientation, views_->layout, views_->table}});

    views_->format = new SelectSettingTile({.label = t("image_tools.ocr.format", "Format"),
                                            .value = state_.outputFormat,
                                            .options = {{t("image_tools.ocr.export_plain_text", "Plain text"), QStringLiteral("text"), {}},
                                                        {QStringLiteral("JSON"), QStringLiteral("json"), {}}},
                                            .onChanged = [this](const QVariant& v) { setOutputFormat(v.toString()); },
                                            .key = QStringLiteral("image_ocr_format")});
    auto* format = new SettingsSection({.title = t("image_tools.ocr.output_format", "Output format"),
                                        .glyph = QStringLiteral("description"),
                                        .children = {views_->format}});

    views_->location = new SelectSettingTile({.label = t("image_tools.ocr.export_location", "Export location"),
                                              .value = state_.exportLocation,
                                              .options = {{t("image_tools.common.same_directory", "Original folder"), QStringLiteral("same"), {}},
                                                          {t("image_tools.common.custom", "Custom"), QStringLiteral("custom"), {}}},
                                              .onChanged = [this](const QVariant& v) { setExportLocation(v.toString()); },
                                              .key = QStringLiteral("image_ocr_location")});
    views_->folder = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("image_ocr_output_dir"),
                                         t("image_tools.common.select_output_dir", "Select output directory"));
    auto* exporting = new SettingsSection({.title = t("image_tools.ocr.export_settings", "Export settings"),
                                           .glyph = QStringLiteral("output"),
                                           .children = {views_->location, views_->folder}});
    auto* panel = new ToolSettingsPanel(t("image_tools.ocr.settings_title", "OCR settings"), {engine, language, preprocess, format, exporting});
    panel->setObjectName(QStringLiteral("image_ocr_settings_panel"));
    return panel;
}

void ImageOCRPage::syncSettings()
{
    const bool builtin = usesBuiltinEngine();
    views_->engine->setValue(state_.engine);
    if (builtin && !modelCard_) {
        modelCard_ = new OCRModelPreparationCard(scope_);
        engineColumn_->addWidget(modelCard_);
    }
    if (modelCard_) {
        // Let go at once: the last card in use letting go stops a running download.
        modelCard_->setInUse(builtin);
        modelCard_->setVisible(builtin);
    }
    for (const auto& [code, chip] : views_->languages) {
        chip->setChecked(state_.languages.contains(code));
        chip->setEnabled(!(builtin && code == QLatin1String("ko")));
    }
    views_->orientation->setValue(state_.detectOrientation);
    views_->layout->setValue(state_.enableLayoutAnalysis);
    views_->table->setValue(state_.enableTableRecognition);
    views_->layout->setEnabled(!builtin);
    views_->table->setEnabled(!builtin);
    const QString paddleOnly = t("image_tools.ocr.requires_local_paddle", "内置暂不支持，请选择本机 PaddleOCR");
    views_->layout->setSubtitle(builtin ? paddleOnly : t("image_tools.ocr.layout_analysis_hint", "Recognize paragraph structure for documents and screenshots"));
    views_->table->setSubtitle(builtin ? paddleOnly : t("image_tools.ocr.table_recognition_hint", "Try to preserve table text structure"));
    views_->format->setValue(state_.outputFormat);
    views_->location->setValue(state_.exportLocation);
    views_->folder->setPlace(state_.customOutputDir);
    views_->folder->setVisible(state_.exportLocation == QLatin1String("custom"));
}

void ImageOCRPage::fillWork(QVBoxLayout* column)
{
    contentColumn_ = column;
    content_ = new QWidget;
    rowLayout(content_, {0, 0, 0, 0}, 16);
    narrowContent_ = framelessScrollArea();
    auto* list = new QWidget;
    columnLayout(list, {0, 0, 0, 0}, 16);
    narrowContent_->setWidget(list);
    imagePanel_ = buildImagePreview();
    resultPanel_ = buildResultArea();
    column->addWidget(content_);
    column->addWidget(narrowContent_);
    arrangeContent();
}

void ImageOCRPage::forgetWork()
{
    contentColumn_ = nullptr;
    content_ = nullptr;
    narrowContent_ = nullptr;
    imagePanel_ = nullptr;
    resultPanel_ = nullptr;
    previewHeader_ = nullptr;
    if (views_) {
        views_->work = {};
    }
}

void ImageOCRPage::arrangeContent()
{
    if (!imagePanel_)
        return;
    const int form = form_->form();
    previewHeader_->setDirection(form == 0 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (form == 2) {
        narrowContent_->hide();
        for (QWidget* panel : {imagePanel_, resultPanel_}) {
            panel->setMinimumHeight(0);
            panel->setMaximumHeight(QWIDGETSIZE_MAX);
            content_->layout()->addWidget(panel);
            static_cast<QBoxLayout*>(content_->layout())->setStretchFactor(panel, 1);
        }
        content_->show();
        return;
    }
    content_->hide();
    const double height = compactPanelHeight(holders().contentHolder ? holders().contentHolder->height() : 760);
    for (QWidget* panel : {imagePanel_, resultPanel_}) {
        panel->setFixedHeight(int(height));
        narrowContent_->widget()->layout()->addWidget(panel);
    }
    narrowContent_->show();
}

QWidget* ImageOCRPage::buildImagePreview()
{
    auto* panel = new PanelBox;
    panel->setObjectName(QStringLiteral("image_ocr_image_panel"));
    auto* column = columnLayout(panel, {16, 12, 16, 16}, 12);
    auto* header = new QBoxLayout(QBoxLayout::LeftToRight);
    previewHeader_ = header;
    header->setSpacing(8);
    auto* nameRow = rowLayout(8);
    nameRow->addWidget(glyphLabel(QStringLiteral("image"), 20, [](const ThemeData& th) { return th.colorScheme.primary; }));
    views_->work.name = themedElidedLabel(imageName().value_or(QStringLiteral("image.jpg")), 1,
                                          styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), QStringLiteral("image_ocr_image_name"));
    nameRow->addWidget(views_->work.name, 1);
    header->addLayout(nameRow, 1);
    auto* reselectButton = appButton(ButtonVariant::text, t("image_tools.ocr.reselect", "Reselect"), QStringLiteral("image_ocr_reselect"));
    setButtonGlyph(reselectButton, QStringLiteral("refresh"));
    connect(reselectButton, &QPushButton::clicked, this, [this] { reselect(); });
    header->addWidget(reselectButton, 0, Qt::AlignLeft);
    column->addLayout(header);
    auto* view = new ImageOcrPictureView;
    views_->work.image = view;
    column->addWidget(view, 1);
    return panel;
}

QWidget* ImageOCRPage::buildStatChip(const QString& glyph, const QString& label, QLabel*& value, QLabel** glyphShown)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 4);
    QLabel* mark = glyphLabel(glyph, 16, onSurfaceVariant());
    if (glyphShown) {
        *glyphShown = mark;
    }
    row->addWidget(mark);
    row->addWidget(themedLabel(joinedParts({label, QString()}, QStringLiteral(": ")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    value = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 700));
    value->setObjectName(QStringLiteral("image_ocr_stat_value"));
    row->addWidget(value);
    return chip;
}

QWidget* ImageOCRPage::buildResultArea()
{
    WorkViews& work = views_->work;
    auto* panel = new PanelBox;
    panel->setObjectName(QStringLiteral("image_ocr_result_panel"));
    auto* column = columnLayout(panel, {16, 12, 16, 16}, 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("text_snippet"), 20, [](const ThemeData& th) { return statusVisualOf(th).info; }));
    header->addWidget(themedLabel(t("image_tools.ocr.result", "Recognition result"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    const auto iconButton = [this](const QString& glyph, const QString& tip, const QString& key) {
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        themedGlyphIcon(button, glyph, 20, onSurfaceVariant(), [button](const QIcon& icon) { button->setIcon(icon); });
        return button;
    };
    work.copy = iconButton(QStringLiteral("content_copy"), t("image_tools.ocr.copy_all", "Copy all"), QStringLiteral("image_ocr_copy"));
    connect(work.copy, &QToolButton::clicked, this, [this] { copyText(); });
    work.exporting = iconButton(QStringLiteral("download"), t("image_tools.ocr.export", "Export"), QStringLiteral("image_ocr_export"));
    connect(work.exporting, &QToolButton::clicked, this, [this] { launchGuarded(exportText()); });
    header->addWidget(work.copy);
    header->addWidget(work.exporting);
    column->addLayout(header);

    // Before a result: what will stand here; with one: its figures over its text.
    work.empty = new QWidget;
    auto* empty = columnLayout(work.empty, {0, 0, 0, 0}, 12);
    empty->addStretch();
    empty->addWidget(glyphLabel(QStringLiteral("text_fields"), 48, onSurfaceVariant()), 0, Qt::AlignHCenter);
    auto* nothing = themedLabel(t("image_tools.ocr.empty_result", "Recognition results will appear here"),
                                styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("image_ocr_empty"));
    nothing->setAlignment(Qt::AlignHCenter);
    empty->addWidget(nothing);
    auto* hint = themedLabel(t("image_tools.ocr.start_hint", "Click \"Start recognition\" button"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(hint);
    empty->addStretch();
    column->addWidget(work.empty, 1);

    work.result = new QWidget;
    auto* result = columnLayout(work.result, {0, 0, 0, 0}, 12);
    auto* stats = new QWidget;
    auto* flow = new FlowLayout(12, 6, stats);
    flow->setContentsMargins(0, 0, 0, 0);
    stats->setObjectName(QStringLiteral("image_ocr_stats"));
    flow->addWidget(buildStatChip(QStringLiteral("text_fields"), t("image_tools.ocr.chars", "Chars"), work.chars));
    flow->addWidget(buildStatChip(QStringLiteral("format_list_numbered"), t("image_tools.ocr.lines", "Lines"), work.lines));
    flow->addWidget(buildStatChip(QStringLiteral("verified"), t("image_tools.ocr.confidence", "Confidence"), work.confidence,
                                  &work.confidenceGlyph));
    work.elapsed = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("image_ocr_elapsed"));
    flow->addWidget(work.elapsed);
    result->addWidget(stats);
    work.text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("image_ocr_text"));
    work.text->setTextFormat(Qt::PlainText);
    work.text->setWordWrap(true);
    work.text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    work.text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(work.text);
    result->addWidget(scroll, 1);
    column->addWidget(work.result, 1);
    return panel;
}

void ImageOCRPage::syncContent()
{
    const WorkViews& work = views_->work;
    if (!work.image) {
        return;
    }
    work.name->setText(imageName().value_or(QStringLiteral("image.jpg")));
    work.image->setImage(preview_, previewFailed_);
    work.image->setBusy(isBusy());
    const bool found = state_.resultText.has_value();
    work.copy->setVisible(found);
    work.exporting->setVisible(found);
    work.empty->setVisible(!found);
    work.result->setVisible(found);
    if (!found) {
        return;
    }
    const int chars = state_.result ? state_.result->totalChars : int(state_.resultText->size());
    work.chars->setText(QString::number(chars));
    work.lines->setText(QString::number(state_.lineCount));
    const double confidence = state_.confidence;
    const ColorFn tone = [confidence](const ThemeData& th) {
        const auto& status = statusVisualOf(th);
        return confidence > 0.9 ? status.success : confidence > 0.7 ? status.warning : status.error;
    };
    work.confidence->setText(formatPercent(confidence, 1));
    setThemedLook(work.confidence, styleLook(&TextTheme::bodySmall, tone, 1.0, 700));
    setLabelGlyph(work.confidenceGlyph, QStringLiteral("verified"), tone);
    work.elapsed->setText(tolvane::tr(QStringLiteral("image_tools.ocr.elapsed_time"), QStringLiteral("Elapsed {time}ms"),
                                      {{QStringLiteral("time"), QString::number(state_.processingTimeMs)}}));
    work.text->setText(*state_.resultText);
}

}  // namespace tolvane
