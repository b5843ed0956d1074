// The extraction page's views: the preview panel (drop zone, file card, page grid, result card)
// and the options panel (range field, quick selections, output file, summary, start bar).

#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"

#include "features/document_tools/presentation/pages/common/page_grid_section.h"
#include "features/document_tools/presentation/pages/common/pdf_file_card.h"

#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/widgets/option_card.h"
#include "features/document_tools/presentation/widgets/page_tile_grid.h"
#include "core/i18n/tr_literal.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_work_column.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tolvane {

namespace dt = document_tools;

namespace {

// Handed to MCPDebugKeys together with a control's own name to form the keys of the buttons and
// the range field.
const QString kTool = QStringLiteral("extract_pdf_pages");

// Makes the text for the {count} and {max} placeholders. QString::number() does not follow the
// locale, so 1200 stays "1200" with no group separator.
QString count(qsizetype n)
{
    return QString::number(n);
}

}  // namespace

// Throws away the left panel and makes the one that fits the current state. The new widgets start
// partly blank (chip text, select-all caption, result card), so a build needs a sync() after it to
// fill them.
void PDFExtractPage::build()
{
    // The preview panel of the state; the options stand from the frame on.
    clearLayout(leftHost_);
    // These point into the panel just cleared. buildLeftPanel() sets them again only when a file
    // is chosen, and sync() and refreshSelection() take null as "not on the page now"; a pointer
    // left over would lead them to a removed widget.
    selectedChip_ = nullptr;
    selectAll_ = nullptr;
    fileNameLine_ = nullptr;
    pagesChip_ = nullptr;
    grid_ = nullptr;
    resultCard_ = nullptr;
    // The tile maker in buildPagePreview() appends, so the old tiles have to go first or
    // refreshSelection() would still mark them.
    tiles_.clear();
    leftHost_->addWidget(buildLeftPanel());
}

// Writes the current state into the widgets that stand, without making new ones. The parts of the
// left panel are reached through pointers that are null while no file is chosen; the options
// panel's widgets are used unchecked and must exist by then.
void PDFExtractPage::sync()
{
    // pagesChip_ is set in the same call that fills in fileNameLine_, buildFileInfoCard(), so one
    // check serves both.
    if (fileNameLine_) {
        fileNameLine_->setText(fileName_.value_or(QString()));
        pagesChip_->setText(t("document_tools.page_count_value", "{count} pages", {{QStringLiteral("count"), count(pageCount_)}}));
    }
    if (grid_) {
        dt::showPageGrid(grid_, thumbs_, chosenFile().has_value());
    }
    if (resultCard_) {
        const std::optional<Result> shown = result();
        // Without an outcome the card is just hidden and keeps its former content; it is filled
        // again before it next has something to say.
        resultCard_->setVisible(shown.has_value());
        if (shown) {
            dt::showDocumentResult(resultCard_, resultOf(*shown));
        }
    }
    // The row gets the bare file name, not the folder, and an empty text while no place is chosen.
    outputRow_->setPlace(outputPath_ ? QFileInfo(*outputPath_).fileName() : QString());
    refreshSelection();
}

// Shows the selection, the page count and the range error wherever they appear. It never writes to
// the range field, so it can run on each keystroke without moving the cursor or changing what is
// being typed.
void PDFExtractPage::refreshSelection()
{
    const int selected = int(selectedPages_.size());
    for (PageThumbnailTile* tile : tiles_) {
        // Matched by the tile's own page number, not by its place in the list.
        tile->setMarked(selectedPages_.contains(tile->pageNumber()));
    }
    if (selectedChip_) {
        selectedChip_->setText(t("document_tools.selected_pages", "{count} pages selected", {{QStringLiteral("count"), count(selected)}}));
        // The label shares its chip with a glyph, so the parent is hidden; hiding the label alone
        // would leave the glyph standing.
        selectedChip_->parentWidget()->setVisible(selected > 0);
    }
    if (selectAll_) {
        // Comparing sizes is enough as long as the set holds just pages of this document: with 12
        // pages, 12 different numbers can only be 1 to 12. toggleSelectAll() decides by the same
        // test, so caption and action agree.
        const bool all = selected == pageCount_;
        selectAll_->setText(all ? t("document_tools.deselect_all", "Deselect all") : t("document_tools.select_all", "Select all"));
        setButtonGlyph(selectAll_, all ? QStringLiteral("deselect") : QStringLiteral("select_all"));
    }
    // Without pages there is no maximum to name, so the general hint stands in. A file of 12 pages
    // gives "Valid range: 1-12, comma separated".
    rangeHelp_->setText(pageCount_ < 1
                            ? t("document_tools.comma_separated_hint", "Use commas to separate multiple ranges")
                            : t("document_tools.valid_range", "Valid range: 1-{max}, comma separated",
                                {{QStringLiteral("max"), count(pageCount_)}}));
    rangeErrorLabel_->setText(pageRangeError_.value_or(QString()));
    rangeErrorLabel_->setVisible(pageRangeError_.has_value());
    for (QPushButton* chip : quickChips_) {
        // The quick selections are worked out from the page count; quickSelect() returns early
        // under the same condition.
        chip->setEnabled(pageCount_ >= 1);
    }
    summary_->setText(t("document_tools.extract_page_count", "Extract {count} pages to a new PDF file",
                        {{QStringLiteral("count"), count(selected)}}));
    // The parent is the tinted box around the glyph and the text. It goes away as a whole, so the
    // sentence for 0 pages is set but not seen.
    summary_->parentWidget()->setVisible(chosenFile().has_value() && selected > 0);
    if (reselect_) {
        reselect_->setVisible(chosenFile().has_value());
    }
    // A range error does not hold the start back here. The start is refused later, when the run is
    // prepared, and the reason then appears on the result card.
    run().setReady(chosenFile().has_value() && selected > 0);
}

// Makes one of two panels: a single drop zone without a file, or file card, page grid and result
// card with one. Moving between the two takes a new build, not just a sync().
QWidget* PDFExtractPage::buildLeftPanel()
{
    // True for widths of 1 to 599; a width of 0 does not count as narrow. The width is read when
    // the panel is made.
    auto* panel = new ToolWorkColumn(width() > 0 && width() < 600);
    if (!chosenFile()) {
        panel->addSection(fileInput({.look = ToolFileInput::Look::accentCard,
                                     .accent = tertiaryOrSecondary,
                                     .title = t("document_tools.select_pdf_to_extract", "Select a PDF file to extract pages from"),
                                     .subtitle = t("document_tools.click_or_drop_file", "Click to select or drag a file here"),
                                     .glyph = QStringLiteral("content_cut"),
                                     .takesFolders = false}),
                          1);
    } else {
        panel->addSection(buildFileInfoCard());
        // Kept so that sync() can show arriving thumbnails in the same grid.
        grid_ = buildPagePreview();
        panel->addSection(grid_, 1);
        // What the last extraction ended with, shown once there is one.
        resultCard_ = dt::documentResultCard(resultOf({false, QString(), std::nullopt, std::nullopt}));
        resultCard_->setObjectName(QStringLiteral("pdf_extract_result_card"));
        panel->addResult(resultCard_);
    }
    return panel;
}

// Translates the page's outcome into the shared card's fields. The names shift on the way: the
// title becomes the card's message, and the message becomes its detail.
FileResult PDFExtractPage::resultOf(const Result& shown)
{
    FileResult card;
    card.success = shown.success;
    card.message = shown.title;
    card.detail = shown.message.value_or(QString());
    // The open actions depend on a written file, not on success, so an extraction that ended with
    // warnings still offers them.
    if (shown.outputPath) {
        // The handlers hold their own copy of the path, since they run long after the outcome
        // passed in is gone.
        const QString path = *shown.outputPath;
        card.onOpenFile = [path] { launchGuarded(FileUtilsService::instance().openFile(path)); };
        card.onOpenFolder = [path] { launchGuarded(FileUtilsService::instance().revealInExplorer(path)); };
    }
    card.onClose = [this] { closeResult(); };
    return card;
}

// Makes the two chips and keeps their labels, so later counts are set in place. The selection chip
// starts without text; refreshSelection() words it and hides it while nothing is selected.
QWidget* PDFExtractPage::buildFileInfoCard()
{
    const auto pages = dt::fileCardChip(
        QStringLiteral("description"),
        t("document_tools.page_count_value", "{count} pages", {{QStringLiteral("count"), count(pageCount_)}}), onSurfaceVariant(),
        true);
    pagesChip_ = pages.label;
    const auto selected =
        dt::fileCardChip(QStringLiteral("check_circle"), QString(), tertiaryOrSecondary, true);
    selectedChip_ = selected.label;
    // The number passed is 4 for widths of 1 to 599 and 2 otherwise. fileNameLine_ goes in last to
    // receive the name's label, which sync() then writes to.
    return dt::pdfFileCard(QStringLiteral("pdf_extract_file_card"), fileName_.value_or(QString()),
                           width() > 0 && width() < 600 ? 4 : 2, {pages.holder, selected.holder}, 8, fileNameLine_);
}

// Hands the shared grid section one callback for the heading and one that makes the tile of page
// n. Both leave pointers behind, selectAll_ and tiles_, through which refreshSelection() reaches
// the widgets.
QWidget* PDFExtractPage::buildPagePreview()
{
    // The tiles take a finished colour, not a function of the theme, so the accent is resolved
    // once for the whole grid.
    const QColor accent = tertiaryOrSecondary(themeOf(this));
    return dt::pageGridSection(
        {[this](QHBoxLayout& heading) {
             heading.addWidget(themedElidedLabel(t("document_tools.select_pages_to_extract", "Select pages to extract"), 2,
                                                 styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)),
                               1);
             // No caption yet: text and glyph depend on the selection and come from
             // refreshSelection().
             selectAll_ = appButton(ButtonVariant::text, QString(),
                                    MCPDebugKeys::documentToolAction(kTool, QStringLiteral("select_all")));
             connect(selectAll_, &QPushButton::clicked, this, [this] { toggleSelectAll(); });
             heading.addWidget(selectAll_);
         },
         thumbs_, chosenFile().has_value(), pageCount_,
         [this, accent](int n) -> QWidget* {
             // The mark is read from selectedPages_, so a grid made anew shows the selection that
             // already stands. A click changes the set through togglePage(), and the mark follows
             // from there.
             auto* tile = new PageThumbnailTile(n, thumbs_.image(n), thumbs_.loading, selectedPages_.contains(n),
                                                [this](int page) { togglePage(page); }, nullptr, accent);
             tiles_.append(tile);
             return tile;
         },
         QStringLiteral("pdf_extract_page_grid")});
}

// Makes the options panel and sets the pointers that sync() and refreshSelection() use without a
// null check, so it has to run before either of them.
QWidget* PDFExtractPage::buildRightPanel()
{
    auto* panel = new dt::SettingsColumn(QStringLiteral("settings"), t("document_tools.extract_options", "Extract options"));
    panel->addWidget(buildRangeCard());
    panel->addWidget(buildQuickSelectCard());
    auto* output = new QWidget;
    outputRow_ = buildOutputRow();
    columnLayout(output, {0, 0, 0, 0})->addWidget(outputRow_);
    panel->addWidget(new dt::OptionCard(t("document_tools.output_settings", "Output settings"), QStringLiteral("save"), output));
    auto* summaryBox = new TintedBox([](const ThemeData& theme) { return withAlpha(tertiaryOrSecondary(theme), 0.1); }, 8);
    auto* summaryRow = rowLayout(summaryBox, {12, 10, 12, 10}, 8);
    summaryRow->addWidget(glyphLabel(QStringLiteral("info"), 18, tertiaryOrSecondary));
    // Must stay a direct child of summaryBox, because refreshSelection() shows and hides the box
    // through this label's parent. The text is set there too.
    summary_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("pdf_extract_summary"));
    summaryRow->addWidget(summary_, 1);
    panel->addWidget(summaryBox);
    return panel;
}

QWidget* PDFExtractPage::buildRangeCard()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 6);
    rangeField_ = new QLineEdit;
    rangeField_->setObjectName(MCPDebugKeys::documentToolField(kTool, QStringLiteral("page_range")));
    rangeField_->setPlaceholderText(t("document_tools.page_range_example", "For example: 1-5, 8, 10-15"));
    // textChanged also fires for text set by code, which is how setRangeText() gets read like
    // typing. When the page writes the selection back itself, it blocks the field's signals.
    connect(rangeField_, &QLineEdit::textChanged, this, [this](const QString& text) { parsePageRange(text); });
    column->addWidget(rangeField_);
    rangeHelp_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column->addWidget(rangeHelp_);
    // Blank until refreshSelection() has an error to show, and hidden without one so that it takes
    // no room in the column.
    rangeErrorLabel_ = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodySmall,
                                                                 [](const ThemeData& theme) { return theme.colorScheme.error; }),
                                         QStringLiteral("pdf_extract_range_error"));
    column->addWidget(rangeErrorLabel_);
    return new dt::OptionCard(t("document_tools.page_range", "Page Range"), QStringLiteral("format_list_numbered"), body,
                              t("document_tools.page_range_hint", "Click pages on the left or enter page ranges"));
}

// Makes one chip for each quick selection and keeps it in quickChips_, where refreshSelection()
// enables it once there are pages.
QWidget* PDFExtractPage::buildQuickSelectCard()
{
    auto* body = new QWidget;
    auto* flow = new FlowLayout(8, 8, body);
    const std::pair<QuickSelection, QString> chips[] = {
        {QuickSelection::odd, t("document_tools.odd_pages", "Odd pages")},
        {QuickSelection::even, t("document_tools.even_pages", "Even pages")},
        {QuickSelection::first5, t("document_tools.first_5_pages", "First 5 pages")},
        {QuickSelection::last5, t("document_tools.last_5_pages", "Last 5 pages")},
    };
    // Paired with chips[] by position, so both lists need the same order and length; a chip added
    // to one needs its key at the same place in the other.
    const char* keys[] = {"odd_pages", "even_pages", "first_5_pages", "last_5_pages"};
    int index = 0;
    for (const auto& [which, label] : chips) {
        auto* chip = appButton(ButtonVariant::outlined, label,
                               MCPDebugKeys::documentToolAction(kTool, QString::fromUtf8(keys[index++])));
        // The click handler outlives chips[], so it holds its own copy of the choice.
        const QuickSelection chosen = which;
        connect(chip, &QPushButton::clicked, this, [this, chosen] { quickSelect(chosen); });
        quickChips_.append(chip);
        flow->addWidget(chip);
    }
    return new dt::OptionCard(t("document_tools.quick_select", "Quick select"), QStringLiteral("flash_on"), body);
}

OutputLocationRow* PDFExtractPage::buildOutputRow()
{
    // The place once one is chosen, with the button that forgets it.
    OutputLocationRow::Params row;
    row.key = MCPDebugKeys::documentToolAction(kTool, QStringLiteral("pick_output_path"));
    row.emptyText = t("document_tools.select_save_location", "Select save location");
    row.chosenCaption = t("document_tools.save_location", "Save location");
    row.chosenMark = dt::clearOutputButton(QStringLiteral("pdf_extract_clear_output_path"), [this] { clearOutputPath(); });
    row.nameKey = QStringLiteral("pdf_extract_output_name");
    // Choosing a place waits for the save dialog, so it is launched as a task and the click
    // handler returns at once.
    row.onPick = [this] { launchGuarded(selectOutputPath()); };
    row.look.emptyGlyph = QStringLiteral("save");
    row.look.chosenGlyph = QStringLiteral("check_circle");
    row.look.chosenFill = [](const ThemeData& theme) { return withAlpha(theme.colorScheme.primaryContainer, 0.3); };
    return new OutputLocationRow(std::move(row));
}

// Ties the start button to the run passed in. Whether it may start is told to that run by
// setReady() in refreshSelection(), so only the foot's widget is needed here.
QWidget* PDFExtractPage::buildBottomBar(ToolRunBase& run)
{
    return dt::documentRunFoot(run,
                               {.key = MCPDebugKeys::documentToolAction(kTool, QStringLiteral("start")),
                                .variant = ButtonVariant::filled,
                                .run = &run},
                               8)
        .widget;
}

}  // namespace tolvane
