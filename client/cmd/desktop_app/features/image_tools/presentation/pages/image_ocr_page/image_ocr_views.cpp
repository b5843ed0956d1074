// The image OCR page's views: the settings panel with its sections, the content pane (drop zone,
// or the image beside the result) and the statistics chips.

#include "features/image_tools/presentation/pages/image_ocr_page/image_ocr_page.h"
#include "core/i18n/joined_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "features/image_tools/presentation/pages/local_tools/common/editor_keys.h"

#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "features/ocr/presentation/ocr_model_preparation_card.h"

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
#include <QToolButton>

namespace tolvane {

namespace {

// A rounded panel of the content pane.
class PanelBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colours are read from the theme on each paint and not kept in the widget, so a repaint
    // is enough to pick up a changed theme.
    void paintEvent(QPaintEvent*) override
    {
        const auto& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        // The half-pixel inset centres the 1 px outline on the pixel grid. A panel of 300 by 200
        // draws its box from 0.5 to 299.5 and from 0.5 to 199.5, so the outline is not cut off at
        // the widget's edge.
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, scheme.surfaceContainerLowest,
                        {scheme.outlineVariant, 1});
    }
};

}  // namespace

// The picture scaled to fit, with the dark veil and ring while recognising.
class ImageOcrPictureView : public QWidget {
public:
    // The ring and the label are child widgets, and Qt paints children after their parent. The
    // veil drawn in paintEvent therefore darkens the picture but leaves both of them bright.
    ImageOcrPictureView()
    {
        // The picture is painted by hand and adds nothing to the size hint, and the ring and label
        // are hidden most of the time. Without a minimum the layout could squeeze the view to
        // almost nothing.
        setMinimumHeight(160);
        auto* column = new QVBoxLayout(this);
        column->setAlignment(Qt::AlignCenter);
        ring_ = new CircularProgress(36, 3, Qt::white);
        column->addWidget(ring_, 0, Qt::AlignHCenter);
        recognizing_ = new QLabel(t("image_tools.ocr.recognizing_text", "Recognizing text..."));
        recognizing_->setObjectName(QStringLiteral("image_ocr_recognizing"));
        recognizing_->setStyleSheet(QStringLiteral("color: white;"));
        column->addWidget(recognizing_, 0, Qt::AlignHCenter);
        // Comes last because setBusy uses both children. It hides them until a recognition starts.
        setBusy(false);
    }

    // QImage shares its data implicitly, so keeping the image here copies no pixels. The flag is
    // kept apart from the image because a failed picture and a missing one look different.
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
    // Paints from back to front: the broken glyph or the picture first, then the veil. With a null
    // image and no failure, nothing but a possible veil is drawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Without this hint Qt scales by nearest neighbour, which makes a large photo look jagged
        // when it is shrunk to the view.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The failure flag is tested first, so it wins even when an image is held.
        if (broken_) {
            const QColor color = themeOf(this).colorScheme.onSurfaceVariant;
            // The glyph is 48 px wide, so half of it, 24, is taken off the centre: in a view of
            // 400 by 300 it starts at (176, 126). The device pixel ratio is passed along for
            // drawing on dense screens.
            painter.drawPixmap(QPointF(width() / 2.0 - 24, height() / 2.0 - 24), glyphPixmap(QStringLiteral("broken_image"), 48, color, devicePixelRatioF()));
        } else if (!image_.isNull()) {
            // An image of 1000 by 500 in a view of 400 by 400 becomes 400 by 200 and is drawn from
            // y = 100. Small images are enlarged in the same way: 100 by 50 also fills 400 by 200.
            const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
        }
        if (busy_) {
            // An alpha of 138 out of 255 is about 54 % black. It covers the whole view, including
            // the margins beside the picture.
            painter.fillRect(rect(), QColor(0, 0, 0, 138));
        }
    }

private:
    // Kept at its full size, so that each paint fits the original to the current view and repeated
    // resizing loses no quality.
    QImage image_;
    bool broken_ = false;
    bool busy_ = false;
    // Both children get this view as their parent when the constructor adds them to its layout, so
    // Qt deletes them along with it.
    CircularProgress* ring_;
    QLabel* recognizing_;
};

// The widgets are built once and then follow the state. A tile's handler calls a setter of the
// page, and a binding on updates() reads state_ back into the tile, so state_ stays the one source
// of truth. A new setting needs both halves, or its tile will drift from the state.
QWidget* ImageOCRPage::buildSettingsPanel()
{
    // Captured by value in the bindings below, which outlive this call. It holds only the page
    // pointer and asks for the engine afresh each time, so the bindings see a later switch.
    const auto builtin = [this] { return usesBuiltinEngine(); };
    // The tile gets a column of its own inside the section, because showModelCard later adds the
    // model card under it through engineColumn_.
    auto* engineHost = new QWidget;
    engineColumn_ = columnLayout(engineHost, {0, 0, 0, 0}, 8);
    auto* engineTile = new SelectSettingTile(
        {.label = t("image_tools.ocr.engine_select", "Engine selection"),
         .description = t("image_tools.ocr.local_engine_hint", "内置 OCR 本地识别，无需插件；PaddleOCR 使用本机插件"),
         .value = state_.engine,
         .options = {{t("image_tools.ocr.engine_builtin", "内置 OCR（本地）"), QStringLiteral("builtin"), {}},
                     {t("image_tools.ocr.engine_paddle_server", "PaddleOCR server"), QStringLiteral("paddle_server"), {}},
                     {t("image_tools.ocr.engine_paddle_mobile", "PaddleOCR mobile"), QStringLiteral("paddle_mobile"), {}}},
         .onChanged = [this](const QVariant& v) { setEngine(v.toString()); },
         .useDropdown = true,
         .key = QStringLiteral("image_ocr_engine")});
    // The initial value above only covers the moment of building; this binding carries later
    // changes of the engine into the tile.
    bindValue(engineTile, updates(), [this] { return state_.engine; }, &SelectSettingTile::setValue);
    engineColumn_->addWidget(engineTile);
    auto* engine = new SettingsSection({.title = t("image_tools.ocr.engine", "Recognition engine"),
                                        .glyph = QStringLiteral("memory"),
                                        .children = {engineHost}});

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    // Each entry holds the code kept in state_.languages, then the translation key and the English
    // fallback of the chip's text.
    const std::pair<const char*, std::pair<const char*, const char*>> languages[] = {
        {"zh", {"image_tools.ocr.lang_zh", "Chinese"}}, {"en", {"image_tools.ocr.lang_en", "English"}},
        {"ja", {"image_tools.ocr.lang_ja", "Japanese"}}, {"ko", {"image_tools.ocr.lang_ko", "Korean"}},
        {"fr", {"image_tools.ocr.lang_fr", "French"}},   {"de", {"image_tools.ocr.lang_de", "German"}},
    };
    for (const auto& [code, text] : languages) {
        // A copy for the lambdas below, which are called long after the loop's own variables are
        // gone.
        const QString value = QString::fromLatin1(code);
        QPushButton* chip = appButton(ButtonVariant::filterChip, t(text.first, text.second), editorKey(kKey, u"lang", value));
        chip->setCheckable(true);
        // Connected to clicked and not to toggled: Qt does not emit clicked when code calls
        // setChecked, so a binding that sets the check mark does not come back here as a user's
        // choice.
        connect(chip, &QPushButton::clicked, this, [this, value](bool on) { toggleLanguage(value, on); });
        bindChecked(chip, updates(), [this, value] { return state_.languages.contains(value); });
        // The built-in engine reads no Korean.
        bindEnabled(chip, updates(), [builtin, value] { return !(builtin() && value == QLatin1String("ko")); });
        flow->addWidget(chip);
    }
    auto* language = new SettingsSection({.title = t("image_tools.ocr.language", "Recognition language"),
                                          .glyph = QStringLiteral("translate"),
                                          .children = {chips}});

    auto* orientation = new SwitchSettingTile(t("image_tools.ocr.detect_orientation", "Detect orientation"),
                                              t("image_tools.ocr.auto_orientation", "Auto-detect text direction"),
                                              state_.detectOrientation, [this](bool on) { setDetectOrientation(on); });
    orientation->setObjectName(QStringLiteral("image_ocr_orientation"));
    bindValue(orientation, updates(), [this] { return state_.detectOrientation; }, &SwitchSettingTile::setValue);
    // Layout and table analysis are the local PaddleOCR's.
    const auto paddleOnly = [this, builtin](bool ImageOcrPageState::*on, const char* key, const char* title, const char* hintKey,
                                            const char* hint, void (ImageOCRPage::*set)(bool), const QString& objectName) {
        // The field and its setter come in as pointers to members, which lets one lambda build
        // both PaddleOCR tiles. A wrong pairing would still compile, so check that the two belong
        // together when adding a tile.
        auto* tile = new SwitchSettingTile(t(key, title), t(hintKey, hint), state_.*on, [this, set](bool value) { (this->*set)(value); });
        tile->setObjectName(objectName);
        bindValue(tile, updates(), [this, on] { return state_.*on; }, &SwitchSettingTile::setValue);
        // Choosing the built-in engine only disables the tile here. The binding above goes on
        // showing the stored value, so the user's choice is still there after switching back.
        bindEnabled(tile, updates(), [builtin] { return !builtin(); });
        // The binding keeps the bare pointers hintKey and hint beyond this call. That works
        // because the callers pass string literals, which live as long as the program; text from a
        // temporary must not be passed.
        bindValue(tile, updates(), [builtin, hintKey, hint] {
            return builtin() ? t("image_tools.ocr.requires_local_paddle", "内置暂不支持，请选择本机 PaddleOCR") : t(hintKey, hint);
        }, &SwitchSettingTile::setSubtitle);
        return tile;
    };
    auto* preprocess = new SettingsSection(
        {.title = t("image_tools.ocr.preprocess", "Image preprocessing"),
         .glyph = QStringLiteral("tune"),
         .children = {orientation,
                      paddleOnly(&ImageOcrPageState::enableLayoutAnalysis, "image_tools.ocr.layout_analysis", "Layout analysis",
                                 "image_tools.ocr.layout_analysis_hint", "Recognize paragraph structure for documents and screenshots",
                                 &ImageOCRPage::setLayoutAnalysis, QStringLiteral("image_ocr_layout")),
                      paddleOnly(&ImageOcrPageState::enableTableRecognition, "image_tools.ocr.table_recognition", "Table recognition",
                                 "image_tools.ocr.table_recognition_hint", "Try to preserve table text structure",
                                 &ImageOCRPage::setTableRecognition, QStringLiteral("image_ocr_table"))}});

    auto* formatTile = new SelectSettingTile({.label = t("image_tools.ocr.format", "Format"),
                                              .value = state_.outputFormat,
                                              .options = {{t("image_tools.ocr.export_plain_text", "Plain text"), QStringLiteral("text"), {}},
                                                          {QStringLiteral("JSON"), QStringLiteral("json"), {}}},
                                              .onChanged = [this](const QVariant& v) { setOutputFormat(v.toString()); },
                                              .key = QStringLiteral("image_ocr_format")});
    bindValue(formatTile, updates(), [this] { return state_.outputFormat; }, &SelectSettingTile::setValue);
    auto* format = new SettingsSection({.title = t("image_tools.ocr.output_format", "Output format"),
                                        .glyph = QStringLiteral("description"),
                                        .children = {formatTile}});

    auto* location = new SelectSettingTile({.label = t("image_tools.ocr.export_location", "Export location"),
                                            .value = state_.exportLocation,
                                            .options = {{t("image_tools.common.same_directory", "Original folder"), QStringLiteral("same"), {}},
                                                        {t("image_tools.common.custom", "Custom"), QStringLiteral("custom"), {}}},
                                            .onChanged = [this](const QVariant& v) { setExportLocation(v.toString()); },
                                            .key = QStringLiteral("image_ocr_location")});
    bindValue(location, updates(), [this] { return state_.exportLocation; }, &SelectSettingTile::setValue);
    OutputLocationRow* folder = outputFolderRow([this] { launchGuarded(selectOutputDir()); }, QStringLiteral("image_ocr_output_dir"),
                                                t("image_tools.common.select_output_dir", "Select output directory"));
    bindValue(folder, updates(), [this] { return state_.customOutputDir; }, &OutputLocationRow::setPlace);
    auto* exporting = new SettingsSection({.title = t("image_tools.ocr.export_settings", "Export settings"),
                                           .glyph = QStringLiteral("output"),
                                           .children = {location, folder}});
    // Bound after the row has been put into its section, because a widget that is shown without a
    // parent opens as a window of its own.
    bindShown(folder, updates(), [this] { return state_.exportLocation == QLatin1String("custom"); });
    auto* panel = new ToolSettingsPanel(t("image_tools.ocr.settings_title", "OCR settings"), {engine, language, preprocess, format, exporting});
    panel->setObjectName(QStringLiteral("image_ocr_settings_panel"));
    return panel;
}

// Brings the model card in line with the engine. The card is made the first time the built-in
// engine is in use and is then kept, so later switches only show or hide it. buildSettingsPanel
// must have run before, since it sets engineColumn_.
void ImageOCRPage::showModelCard()
{
    const bool builtin = usesBuiltinEngine();
    if (builtin && !modelCard_) {
        modelCard_ = new OCRModelPreparationCard(scope_);
        engineColumn_->addWidget(modelCard_);
    }
    // Tested apart from the creation above. If PaddleOCR was in use from the start there is no
    // card and nothing to do; after a switch away from the built-in engine the existing card is
    // released and hidden.
    if (modelCard_) {
        // Let go at once: the last card in use letting go stops a running download.
        modelCard_->setInUse(builtin);
        // Hidden and not deleted, so a return to the built-in engine finds the same card again.
        modelCard_->setVisible(builtin);
    }
}

// Builds both hosts, a row for wide windows and a scrolling list for narrow ones, but only one
// pair of panels. arrangeContent moves that pair into the host that fits, so a change of width
// rebuilds nothing.
void ImageOCRPage::fillWork(QVBoxLayout* column)
{
    content_ = new QWidget;
    rowLayout(content_, {0, 0, 0, 0}, 16);
    narrowContent_ = framelessScrollArea();
    auto* list = new QWidget;
    columnLayout(list, {0, 0, 0, 0}, 16);
    narrowContent_->setWidget(list);
    // Also sets previewHeader_, which arrangeContent uses without a test of its own, so it has to
    // come before that call.
    imagePanel_ = buildImagePreview();
    resultPanel_ = buildResultArea();
    column->addWidget(content_);
    column->addWidget(narrowContent_);
    // Until this call the two panels have no parent and stand in no layout.
    arrangeContent();
}

// Drops the pointers and deletes nothing. They must be cleared together: arrangeContent tests only
// imagePanel_ and then relies on the rest.
void ImageOCRPage::forgetWork()
{
    content_ = nullptr;
    narrowContent_ = nullptr;
    imagePanel_ = nullptr;
    resultPanel_ = nullptr;
    previewHeader_ = nullptr;
}

void ImageOCRPage::arrangeContent()
{
    // There are no panels before fillWork or after forgetWork, so a change of form at such a time
    // has nothing to arrange.
    if (!imagePanel_)
        return;
    const int form = form_->form();
    // Form 0 puts the reselect button under the file name; forms 1 and 2 keep it beside the name.
    // Form 1 thus has a header in one line although its panels are stacked.
    previewHeader_->setDirection(form == 0 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (form == 2) {
        narrowContent_->hide();
        for (QWidget* panel : {imagePanel_, resultPanel_}) {
            // setFixedHeight in the stacked arrangement sets both the minimum and the maximum, so
            // both are undone here. Otherwise the panels would keep their compact height in a tall
            // window.
            panel->setMinimumHeight(0);
            panel->setMaximumHeight(QWIDGETSIZE_MAX);
            // Adding a widget to a layout takes it out of the one it was in and gives it the new
            // parent. Calling this again for the same form is therefore harmless, and the image
            // stays before the result.
            content_->layout()->addWidget(panel);
            // Has to follow addWidget, because the factor is set on a widget found in the layout.
            // Equal factors share the width evenly.
            static_cast<QBoxLayout*>(content_->layout())->setStretchFactor(panel, 1);
        }
        content_->show();
        return;
    }
    content_->hide();
    // Before there is a content holder to measure, 760 stands in for its height.
    const double height = compactPanelHeight(holders().contentHolder ? holders().contentHolder->height() : 760);
    for (QWidget* panel : {imagePanel_, resultPanel_}) {
        // A scrolling list gives its panels no height to fill, and the picture and the text take
        // whatever they are given, so the height is fixed. The cast drops the fraction: 412.7
        // becomes 412.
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
    auto* header = boxLayout(QBoxLayout::LeftToRight, 8);
    // Kept so that arrangeContent can turn the header from a row into a column without rebuilding
    // it.
    previewHeader_ = header;
    auto* nameRow = rowLayout(8);
    nameRow->addWidget(glyphLabel(QStringLiteral("image"), 20, [](const ThemeData& th) { return th.colorScheme.primary; }));
    ElidedLabel* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                          QStringLiteral("image_ocr_image_name"));
    // The fallback shows only while imageName() has no value.
    bindText(name, updates(), [this] { return imageName().value_or(QStringLiteral("image.jpg")); });
    // The stretch gives the name the spare width, and a name that is still too long is elided
    // instead of widening the panel.
    nameRow->addWidget(name, 1);
    header->addLayout(nameRow, 1);
    auto* reselectButton = appButton(ButtonVariant::text, t("image_tools.ocr.reselect", "Reselect"), QStringLiteral("image_ocr_reselect"));
    setButtonGlyph(reselectButton, QStringLiteral("refresh"));
    connect(reselectButton, &QPushButton::clicked, this, [this] { reselect(); });
    // The alignment keeps the button at its natural width when the header turns into a column;
    // without it the button could stretch across the whole panel.
    header->addWidget(reselectButton, 0, Qt::AlignLeft);
    column->addLayout(header);
    auto* view = new ImageOcrPictureView;
    // The cache key is a number that stands for the image's content, so the binding handles a
    // small pair instead of pixels, and the setter fetches preview_ itself. The flag is needed
    // beside it: a null image has the key 0 both before and after a failed load, and only the
    // change from (0, false) to (0, true) tells them apart.
    bindValue(view, updates(), [this] { return std::pair(preview_.cacheKey(), previewFailed_); },
              [this](ImageOcrPictureView* shown, const std::pair<qint64, bool>&) { shown->setImage(preview_, previewFailed_); });
    // Bound apart from the image, so the start and end of a recognition only switch the veil and
    // the ring.
    bindValue(view, updates(), [this] { return isBusy(); }, &ImageOcrPictureView::setBusy);
    column->addWidget(view, 1);
    return panel;
}

// Lays out a glyph, a fixed label and a value that follows the state. The value function must cope
// with a state that has no result, since the binding also lives while the chip is hidden; callers
// wrap it in ofResult for that.
QWidget* ImageOCRPage::buildStatChip(const QString& glyph, const QString& label, std::function<QString()> value,
                                     std::function<void(QLabel* glyph, QLabel* value)> look)
{
    auto* chip = new QWidget;
    auto* row = rowLayout(chip, {0, 0, 0, 0}, 4);
    QLabel* mark = glyphLabel(glyph, 16, onSurfaceVariant());
    row->addWidget(mark);
    row->addWidget(themedLabel(joinedParts({label, QString()}, QStringLiteral(": ")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    QLabel* shown = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 700), QStringLiteral("image_ocr_stat_value"));
    bindText(shown, updates(), std::move(value));
    // The look is optional, and calling an empty std::function would throw. It gets both labels so
    // that the glyph and the value can be coloured alike.
    if (look) {
        look(mark, shown);
    }
    row->addWidget(shown);
    return chip;
}

// Builds the empty state and the result state into one column and binds them to opposite answers
// of the same question, so one of them is shown at a time. Nothing is rebuilt when a result
// arrives or goes.
QWidget* ImageOCRPage::buildResultArea()
{
    // Asks whether there is a result, not whether it has text: an image in which nothing was read
    // has an empty string here, and still shows its figures and the buttons.
    const auto found = [this] { return state_.resultText.has_value(); };
    auto* panel = new PanelBox;
    panel->setObjectName(QStringLiteral("image_ocr_result_panel"));
    auto* column = columnLayout(panel, {16, 12, 16, 16}, 12);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("text_snippet"), 20, [](const ThemeData& th) { return statusVisualOf(th).info; }));
    // The stretch on the title pushes the two buttons to the right end of the header.
    header->addWidget(themedLabel(t("image_tools.ocr.result", "Recognition result"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    const auto iconButton = [](const QString& glyph, const QString& tip, const QString& key) {
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        // The icon is set through a callback and not once, so that it can be drawn again in the
        // colours of another theme.
        themedGlyphIcon(button, glyph, 20, onSurfaceVariant(), [button](const QIcon& icon) { button->setIcon(icon); });
        return button;
    };
    QToolButton* copy = iconButton(QStringLiteral("content_copy"), t("image_tools.ocr.copy_all", "Copy all"), QStringLiteral("image_ocr_copy"));
    connect(copy, &QToolButton::clicked, this, [this] { copyText(); });
    QToolButton* exporting = iconButton(QStringLiteral("download"), t("image_tools.ocr.export", "Export"), QStringLiteral("image_ocr_export"));
    connect(exporting, &QToolButton::clicked, this, [this] { launchGuarded(exportText()); });
    header->addWidget(copy);
    header->addWidget(exporting);
    // Joins the header to the panel, which gives the buttons their parent. It stands before the
    // bindings that show them, as a button shown without a parent would become a window.
    column->addLayout(header);
    bindShown(copy, updates(), found);
    bindShown(exporting, updates(), found);

    // Before a result: what will stand here; with one: its figures over its text.
    auto* emptyState = new QWidget;
    auto* empty = columnLayout(emptyState, {0, 0, 0, 0}, 12);
    // Equal stretches here and at the end of the column keep the glyph and the two lines in the
    // middle of the panel's height.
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
    // Has the same stretch as the result state below; a hidden widget takes no room in a layout,
    // so the visible one fills the panel.
    column->addWidget(emptyState, 1);
    bindShown(emptyState, updates(), [found] { return !found(); });

    // The figures of the result over its text.
    auto* resultState = new QWidget;
    auto* result = columnLayout(resultState, {0, 0, 0, 0}, 12);
    auto* stats = new QWidget;
    auto* flow = new FlowLayout(12, 6, stats);
    stats->setObjectName(QStringLiteral("image_ocr_stats"));
    // Hiding the result does not end the bindings under it, so their getters can run while there
    // is no result. This wrapper then returns an empty string and never calls the inner function,
    // which may therefore read resultText without a test.
    const auto ofResult = [this](std::function<QString()> text) {
        return [this, text = std::move(text)] { return state_.resultText ? text() : QString(); };
    };
    flow->addWidget(buildStatChip(QStringLiteral("text_fields"), t("image_tools.ocr.chars", "Chars"), ofResult([this] {
        // The text can be there without the full result. The count then falls back to the length
        // of the string in UTF-16 units, in which a character outside the basic plane, such as
        // most emoji, counts as two.
        return QString::number(state_.result ? state_.result->totalChars : int(state_.resultText->size()));
    })));
    flow->addWidget(buildStatChip(QStringLiteral("format_list_numbered"), t("image_tools.ocr.lines", "Lines"),
                                  ofResult([this] { return QString::number(state_.lineCount); })));
    flow->addWidget(buildStatChip(QStringLiteral("verified"), t("image_tools.ocr.confidence", "Confidence"),
                                  ofResult([this] { return formatPercent(state_.confidence, 1); }), [this](QLabel* glyph, QLabel* value) {
        // Green above 90 %, amber above 70 %, red under.
        bindValue(value, updates(), [this] { return state_.confidence > 0.9 ? 2 : state_.confidence > 0.7 ? 1 : 0; },
                  [glyph](QLabel* shown, int band) {
                      // A function of the theme and not a finished colour, so the same band can
                      // take the matching colour of another theme.
                      const ColorFn tone = [band](const ThemeData& th) {
                          const auto& status = statusVisualOf(th);
                          return band == 2 ? status.success : band == 1 ? status.warning : status.error;
                      };
                      setThemedLook(shown, styleLook(&TextTheme::bodySmall, tone, 1.0, 700));
                      setLabelGlyph(glyph, QStringLiteral("verified"), tone);
                  });
    }));
    QLabel* elapsed = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()), QStringLiteral("image_ocr_elapsed"));
    bindText(elapsed, updates(), ofResult([this] {
        return t("image_tools.ocr.elapsed_time", "Elapsed {time}ms", {{QStringLiteral("time"), QString::number(state_.processingTimeMs)}});
    }));
    flow->addWidget(elapsed);
    result->addWidget(stats);
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("image_ocr_text"));
    // Lets the user mark and copy a part of the text, where the copy button takes all of it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Without the top alignment a short text would float in the middle of the tall scroll area.
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reading the optional directly is allowed here because ofResult calls this only when there is
    // a text.
    bindText(text, updates(), ofResult([this] { return *state_.resultText; }));
    result->addWidget(framelessScrollAreaOf(text), 1);
    column->addWidget(resultState, 1);
    bindShown(resultState, updates(), found);
    return panel;
}

}  // namespace tolvane
