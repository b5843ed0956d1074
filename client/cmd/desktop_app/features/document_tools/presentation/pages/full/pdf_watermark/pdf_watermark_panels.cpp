// The watermark page's views: the file panel (drop zone, or the chosen file with its change and
// folder buttons, and the result card) and the options panel (text, place, three sliders, start).

#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"

#include "core/i18n/tr_literal.h"

#include "features/image_tools/presentation/widgets/kit_controls.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

const QString kTool = QStringLiteral("pdf_watermark");

// Both boxes share the outline and the radius of 12 and differ only in the fill, which is worked
// out from the theme each time the look is asked for.
TintedBox* framed(std::function<QColor(const ThemeData&)> fill)
{
    return new TintedBox([fill](const ThemeData& theme) {
        return TintedBox::Look{fill(theme), {theme.colorScheme.outlineVariant, 1}, 12};
    });
}

}  // namespace

// Describes the card for one written file. The open and reveal actions hold their own copy of the
// path, so they keep to this file even if resultPath_ changes. The message shows just the file
// name, such as "report_watermark.pdf".
FileResult PdfWatermarkPage::resultOf(const QString& path)
{
    FileResult card;
    card.success = true;
    card.message = t("document_tools.processing_complete", "处理完成！已保存到 {path}", {{QStringLiteral("path"), QFileInfo(path).fileName()}});
    card.onOpenFile = [path] { launchGuarded(FileUtilsService::instance().openFile(path)); };
    card.onOpenFolder = [path] { launchGuarded(FileUtilsService::instance().revealInExplorer(path)); };
    // closeResult() clears resultPath_ and refreshes, and the bindShown in buildFilePanel() then
    // hides the card.
    card.onClose = [this] { closeResult(); };
    return card;
}

// Which of the two shapes is made, drop zone or file box, is settled once per call, so going from
// one to the other takes another build(). Within the file box, bindings keep the name, folder and
// result current.
QWidget* PdfWatermarkPage::buildFilePanel()
{
    auto* panel = new QWidget;
    auto* column = columnLayout(panel, {0, 0, 0, 0}, 16);
    if (!chosenFile()) {
        // A dropped PDF is taken as a picked one.
        column->addWidget(fileInput({.look = ToolFileInput::Look::accentCard,
                                     .accent = schemeColorOf(&ColorScheme::secondary),
                                     .title = t("document_tools.select_pdf_file", "选择 PDF"),
                                     .subtitle = t("document_tools.select_pdf_for_watermark", "选择需要添加水印的 PDF 文件"),
                                     .glyph = QStringLiteral("branding_watermark"),
                                     .takesFolders = false}));
        return panel;
    }
    auto* box = framed([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; });
    box->setObjectName(QStringLiteral("pdf_watermark_file_box"));
    auto* fileRow = boxLayout(QBoxLayout::LeftToRight, box, {16, 16, 16, 16}, 12);
    auto* nameRow = rowLayout(12);
    nameRow->addWidget(glyphLabel(QStringLiteral("picture_as_pdf"), 28,
                                  [](const ThemeData& theme) { return theme.colorScheme.error; }));
    ElidedLabel* name = themedElidedLabel(QFileInfo(*chosenFile()).fileName(), 2,
                                          styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600),
                                          QStringLiteral("pdf_watermark_file_name"));
    // The direct dereference above relies on the early return having ruled out a missing file.
    // This one is read again later, when that may no longer hold, so it falls back to an empty
    // name.
    bindText(name, updates(), [this] { return QFileInfo(chosenFile().value_or(QString())).fileName(); });
    nameRow->addWidget(name, 1);
    fileRow->addLayout(nameRow, 1);
    auto* change = appButton(ButtonVariant::text, t("document_tools.change", "更换"),
                             MCPDebugKeys::documentToolAction(kTool, QStringLiteral("change_file")));
    setButtonGlyph(change, QStringLiteral("swap_horiz"));
    connect(change, &QPushButton::clicked, this, [this] { launchGuarded(pickFile()); });
    fileRow->addWidget(change);
    column->addWidget(box);
    OutputLocationRow::Params folder;
    folder.key = MCPDebugKeys::documentToolAction(kTool, QStringLiteral("pick_output_dir"));
    folder.emptyText = t("document_tools.select_output_folder", "选择输出目录");
    // This is only the starting value; the binding below supplies later ones and passes an empty
    // string when no folder is chosen.
    if (outputDir()) {
        folder.chosenName = QFileInfo(*outputDir()).fileName();
    }
    folder.onPick = [this] { launchGuarded(pickOutputDir()); };
    folder.look.button = ButtonVariant::outlined;
    folder.look.chosenGlyph = QStringLiteral("folder_open");
    folder.look.emptyGlyph = QStringLiteral("folder_open");
    auto* folderRow = new OutputLocationRow(std::move(folder));
    bindValue(folderRow, updates(), [this] { return outputDir() ? QFileInfo(*outputDir()).fileName() : QString(); },
              &OutputLocationRow::setPlace);
    column->addWidget(folderRow);
    // Compact, the file's parts stand one under the other and the folder row takes the width.
    form_->follow(box, [column, fileRow, name, change, folderRow](int taken) {
        // Compact depends on the padded bit alone, so it means a page under 600 wide, whether or
        // not the options stand beside the file.
        const bool compact = !(taken & kPaddedForm);
        fileRow->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        name->setMaxLines(compact ? 4 : 2);
        // The alignment has to change with the direction: in a column the button goes to the right
        // edge, in a row it is centred on the height.
        fileRow->setAlignment(change, compact ? Qt::AlignRight : Qt::AlignVCenter);
        column->setAlignment(folderRow, compact ? Qt::Alignment() : Qt::AlignLeft);
    });
    // What a run wrote, until the card is closed or another file is taken.
    ToolResultCard* result = document_tools::documentResultCard(resultOf(resultPath_.value_or(QString())));
    result->setObjectName(QStringLiteral("pdf_watermark_result_card"));
    bindShown(result, updates(), [this] { return resultPath_.has_value(); });
    bindValue(result, updates(), [this] { return resultPath_; }, [this](ToolResultCard* card, const std::optional<QString>& path) {
        // When the path is cleared the card keeps its old content, as it is hidden at that point.
        // A new path gets a whole new FileResult, so its actions point at the new file too.
        if (path) {
            document_tools::showDocumentResult(card, resultOf(*path));
        }
    });
    column->addWidget(result);
    return panel;
}

// The value label is handed back through the reference because the slider made after it must
// rewrite its text.
QWidget* PdfWatermarkPage::buildSliderLabel(const QString& name, const QString& value, QLabel*& shown)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0});
    line->addWidget(themedElidedLabel(name, 1, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    shown = themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("pdf_watermark_value"));
    line->addWidget(shown);
    return row;
}

// The slider itself moves in whole steps from 0 to divisions, and the real value is worked out
// from the step. For opacity, from 0.05 to 1.0 in 19 divisions, 0.3 starts at step 5, and step 5
// gives 0.3 back.
QWidget* PdfWatermarkPage::buildSlider(const QString& field, const QString& name, double min, double max, int divisions,
                                       double value, std::function<QString()> shownValue,
                                       std::function<void(double)> onChanged)
{
    auto* slider = new KitSlider;
    slider->setObjectName(MCPDebugKeys::documentToolField(kTool, field));
    speakSlider(slider, name, {.min = min, .max = max, .text = std::move(shownValue)});
    slider->setOrientation(Qt::Horizontal);
    // The range comes before the value because a QSlider clamps its value to the range it has at
    // that moment.
    slider->setRange(0, divisions);
    slider->setValue(int(std::lround((value - min) / (max - min) * divisions)));
    // Connected after the starting value is set, so building the slider doesn't call onChanged.
    connect(slider, &QSlider::valueChanged, this, [min, max, divisions, onChanged](int step) {
        // The product is a double before it is divided, so no step is cut to a whole number: font
        // size at step 8 is 12 + 84 * 8 / 28 = 36.
        onChanged(min + (max - min) * step / divisions);
    });
    return slider;
}

// Called once per page by build(). It places the text field the constructor made and reads the
// current settings as starting values.
QWidget* PdfWatermarkPage::buildOptionsPanel()
{
    auto* panel = framed([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLowest; });
    panel->setObjectName(QStringLiteral("pdf_watermark_options"));
    auto* column = columnLayout(panel, {16, 16, 16, 16}, 16);
    column->addWidget(themedElidedLabel(t("document_tools.watermark_settings", "水印选项"), 2,
                                        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    auto* textBox = columnLayout(6);
    const QString textLabel = t("document_tools.watermark_text_label", "水印文字");
    textBox->addWidget(themedLabel(textLabel, styleLook(&TextTheme::labelLarge, onSurfaceVariant())));
    // Named by the label above it: the placeholder goes once text is typed, and is no name.
    textField_->setAccessibleName(textLabel);
    textField_->setPlaceholderText(t("document_tools.input_watermark_text", "输入水印文字"));
    textBox->addWidget(textField_);
    column->addLayout(textBox);

    auto* positions = new QWidget;
    positions->setObjectName(MCPDebugKeys::documentToolField(kTool, QStringLiteral("position")));
    auto* positionRow = rowLayout(positions, {0, 0, 0, 0}, 0);
    const std::tuple<doc::WatermarkPosition, const char*, QString> segments[] = {
        {doc::WATERMARK_POSITION_CENTER, "filter_center_focus", t("document_tools.center", "居中")},
        {doc::WATERMARK_POSITION_TOP_RIGHT, "north_east", t("document_tools.top_right", "右上")},
        {doc::WATERMARK_POSITION_BOTTOM_RIGHT, "south_east", t("document_tools.bottom_right", "右下")},
    };
    for (const auto& [value, glyph, tip] : segments) {
        // The object name uses the enum's number, so it doesn't change with the language as the
        // tooltip does.
        auto* segment = appButton(ButtonVariant::filterChip, QString(), QStringLiteral("pdf_watermark_position_%1").arg(int(value)));
        setButtonGlyph(segment, QString::fromUtf8(glyph));
        segment->setToolTip(tip);
        // The glyph alone shows the place; the tooltip would be read only as a description.
        segment->setAccessibleName(tip);
        segment->setCheckable(true);
        // The value is copied because the handlers outlive the local segments array that the loop
        // variable refers to.
        const doc::WatermarkPosition chosen = value;
        // Each button compares position_ with its own value, so the three need no button group to
        // stay exclusive.
        bindChecked(segment, updates(), [this, chosen] { return position_ == chosen; });
        connect(segment, &QPushButton::clicked, this, [this, chosen] { setPosition(chosen); });
        positionRow->addWidget(segment, 1);
    }
    column->addWidget(positions);

    // One slider's data: apply stores a value in the setting's own unit, and text reads the stored
    // setting back as shown to the user.
    struct SliderRow {
        QString name;
        QString field;
        double min, max;
        int divisions;
        double value;
        std::function<void(double)> apply;
        std::function<QString()> text;
    };
    // The divisions follow from the range and the wanted step: 84 / 28 is 3 for the size, 0.95 /
    // 19 is 0.05 for the opacity and 180 / 36 is 5 degrees. The defaults 36, 0.3 and 0 fall on
    // steps 8, 5 and 18, so no slider starts beside its value. A changed range needs its divisions
    // worked out again.
    const SliderRow sliders[] = {
        {t("document_tools.font_size", "字号"), QStringLiteral("font_size"), 12, 96, 28, double(fontSize_),
         [this](double v) { setFontSize(v); }, [this] { return fontSizeText(); }},
        {t("document_tools.opacity", "透明度"), QStringLiteral("opacity"), 0.05, 1.0, 19, opacity_,
         [this](double v) { setOpacity(v); }, [this] { return opacityText(); }},
        {t("document_tools.rotation_angle", "旋转角度"), QStringLiteral("rotation"), -90, 90, 36, rotation_,
         [this](double v) { setRotation(v); }, [this] { return rotationText(); }},
    };
    for (const SliderRow& row : sliders) {
        auto* block = columnLayout(4);
        QLabel* shown = nullptr;
        block->addWidget(buildSliderLabel(row.name, row.text(), shown));
        // Copies again, since the slider's handler is called long after the sliders array is gone.
        const auto apply = row.apply;
        const auto text = row.text;
        block->addWidget(buildSlider(row.field, row.name, row.min, row.max, row.divisions, row.value, text,
                                     [apply, text, shown](double v) {
                                         // The order matters: text() reads the field that apply()
                                         // has just written, and the other way round the label
                                         // would lag one step behind.
                                         apply(v);
                                         shown->setText(text());
                                     }));
        column->addLayout(block);
    }

    // The start bar watches the base page's run. It sits in the panel that is made once, so
    // replacing the file panel leaves it in place.
    column->addWidget(new ToolRunBar({.key = MCPDebugKeys::documentToolAction(kTool, QStringLiteral("start")),
                                      .run = &run(),
                                      .margins = QMargins(),
                                      .buttonHeight = 44}));
    return panel;
}

}  // namespace tolvane
