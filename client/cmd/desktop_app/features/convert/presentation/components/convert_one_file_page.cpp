#include "features/convert/presentation/components/convert_one_file_page.h"

#include "features/convert/presentation/components/convert_header_card.h"
#include "features/convert/presentation/components/convert_input_options.h"
#include "features/convert/presentation/components/convert_progress_style.h"
#include "features/convert/presentation/components/convert_result.h"
#include "features/convert/presentation/components/output_cards.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {

// What the frame made for the body to refill, and what the body showed when it was last drawn.
struct ConvertPageParts {
    ToolWorkScroll* work = nullptr;
    QVBoxLayout* settings = nullptr;
    std::optional<ToolRunPhase> phase;
    std::optional<QString> chosen;
    QString folder;
};

QWidget* headerCard(const QString& glyph, const QString& title, const QString& description)
{
    auto* card = new ConvertHeaderCard(glyph, title, 4);
    card->setObjectName(QStringLiteral("convert_header_card"));
    auto* line = themedLabel(description, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    line->setWordWrap(true);
    card->addLine(line);
    return card;
}

QWidget* workColumn(OneFileToolPage& page, const ConvertPageLayout& layout)
{
    const ToolRunStatus& status = page.run().status();
    const QString& key = page.tool().key;
    auto* column = new ToolWorkColumn(false);
    if (layout.unavailable) {
        ConvertOutcome banner;
        banner.success = false;
        banner.message = *layout.unavailable;
        auto* card = convertResultCard(banner);
        card->setObjectName(key + QStringLiteral("_unavailable"));
        column->addSection(card);
    }
    column->addSection(headerCard(layout.glyph, layout.title, layout.description));

    ToolFileInput::Options drop;
    drop.glyph = layout.dropGlyph;
    drop.title = layout.dropTitle;
    drop.subtitle = layout.dropSubtitle;
    drop.key = key + QStringLiteral("_pick_file");
    column->addSection(page.fileInput(convertInputOptions(
        drop, layout.imagePreview, page.feedback(),
        {page.chosenFile(), [&page] { launchGuarded(page.pickFile()); }, [&page] { page.clearFile(); }})));

    const bool chosen = page.chosenFile().has_value();
    if (chosen && layout.outputDirInMain) {
        column->addSection(convertOutputDirectoryCard(page));
    }
    if (chosen && status.phase == ToolRunPhase::idle && layout.readyCard) {
        if (QWidget* ready = layout.readyCard()) {
            column->addSection(ready);
        }
    }
    if (status.isBusy()) {
        column->addSection(page.progressBlock(convertProgressStyle(), convertKeys()));
    }
    // The outcome card keeps the gap of every other card here, not the closer gap of a result.
    if (page.run().shownEnd()) {
        column->addSection(convertRunResultCard(page));
    }
    return column;
}

void drawConvertPage(OneFileToolPage& page, const ConvertPageLayout& layout, ConvertPageParts& parts)
{
    const ToolRunPhase phase = page.run().status().phase;
    const bool newPhaseOnly = parts.phase && *parts.phase != phase && parts.chosen == page.chosenFile() &&
                              parts.folder == page.outputFolder();
    parts.phase = phase;
    parts.chosen = page.chosenFile();
    parts.folder = page.outputFolder();
    if (!newPhaseOnly && parts.settings) {
        clearLayout(parts.settings);
        for (QWidget* section : layout.settings()) {
            parts.settings->addWidget(section);
        }
    }
    if (layout.column) {
        const ConvertColumn own = layout.column(page);
        parts.work->setColumn(own.column, own.reveal);
        return;
    }
    parts.work->setColumn(workColumn(page, layout));
    if (newPhaseOnly) {
        return;
    }
    ToolRunBar::Docked bar;
    if (page.chosenFile()) {
        bar.secondaryLabel = tolvane::tr(QStringLiteral("clear"), QStringLiteral("清空"));
        bar.onSecondaryPressed = [&page] { page.clearFile(); };
    }
    page.frame()->setBottomBar(page.runBar(bar));
}

}  // namespace

void layOutConvertPage(OneFileTool& tool, ConvertPageLayout layout)
{
    auto shared = std::make_shared<const ConvertPageLayout>(std::move(layout));
    auto parts = std::make_shared<ConvertPageParts>();
    tool.frame = [shared, parts](QWidget* page, ToolRunBase&) {
        parts->work = new ToolWorkScroll;
        ToolSettingsPanel* panel = nullptr;
        if (shared->settings && shared->settingsOnce) {
            panel = new ToolSettingsPanel(shared->settingsTitle, shared->settings());
        } else if (shared->settings) {
            // One section the body refills.
            auto* holder = new QWidget;
            parts->settings = columnLayout(holder, {0, 0, 0, 0}, 16);
            panel = new ToolSettingsPanel(shared->settingsTitle, {holder});
        }
        return ToolPageHolders{.frame = ToolPageFrame::fill(page, {.title = shared->title,
                                                                   .subtitle = shared->subtitle,
                                                                   .glyph = shared->glyph,
                                                                   .content = parts->work,
                                                                   .settingsPanel = panel,
                                                                   .onBack = shared->onBack})};
    };
    tool.draw = [shared, parts](OneFileToolPage& page) { drawConvertPage(page, *shared, *parts); };
    tool.drawsByPhase = true;
}

OutputLocationRow* convertOutputDirectoryCard(OneFileToolPage& page)
{
    return page.outputRow(outputDirectoryParams(page.outputFolder(), {}, t("convert_tools.change", "更改"),
                                                page.tool().key + QStringLiteral("_output_dir")));
}

}  // namespace tolvane
