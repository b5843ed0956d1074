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
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {

// What the frame made, and the parts of the state the column was built for.
struct ConvertPageParts {
    ToolWorkScroll* work = nullptr;
    QPointer<QWidget> reveal;
    std::optional<ToolRunPhase> phase;
};

QWidget* headerCard(const QString& glyph, const QString& title, const QString& description)
{
    auto* card = new ConvertHeaderCard(glyph, title, 4);
    card->setObjectName(QStringLiteral("convert_header_card"));
    card->addLine(themedLabel(description, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    return card;
}

QWidget* workColumn(OneFileToolPage& page, const ConvertPageLayout& layout)
{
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
    column->addSection(page.fileInput(convertInputOptions(drop, layout.imagePreview, page.feedback(),
                                                          {.path = page.chosenFile(),
                                                           .change = [&page] { launchGuarded(page.pickFile()); },
                                                           .clear = [&page] { page.clearFile(); },
                                                           .shown = [&page] { return page.chosenFile().value_or(QString()); },
                                                           .follow = page.updates()})));
    if (!page.chosenFile()) {
        return column;
    }
    if (layout.outputDirInMain) {
        column->addSection(convertOutputDirectoryCard(page));
    }
    if (layout.readyCard) {
        if (QWidget* ready = layout.readyCard()) {
            column->addSection(ready);
            bindShown(ready, page.updates(), [&page] { return page.run().status().phase == ToolRunPhase::idle; });
        }
    }
    // The progress and the outcome card follow the run: shown while it works, and at its end.
    column->addSection(page.progressBlock(convertProgressStyle(), convertKeys()));
    // The outcome card keeps the gap of every other card here, not the closer gap of a result.
    column->addSection(convertRunResultCard(page));
    return column;
}

void buildConvertPage(OneFileToolPage& page, const ConvertPageLayout& layout, ConvertPageParts& parts)
{
    parts = ConvertPageParts{.work = parts.work, .phase = page.run().status().phase};
    if (layout.column) {
        const ConvertColumn own = layout.column(page);
        parts.reveal = own.reveal;
        parts.work->setColumn(own.column);
        return;
    }
    parts.work->setColumn(workColumn(page, layout));
    ToolRunBar::Docked bar;
    if (page.chosenFile()) {
        bar.secondaryLabel = tolvane::tr(QStringLiteral("clear"), QStringLiteral("清空"));
        bar.onSecondaryPressed = [&page] { page.clearFile(); };
    }
    page.frame()->setBottomBar(page.runBar(bar));
}

void updateConvertPage(OneFileToolPage& page, const ConvertPageLayout& layout, ConvertPageParts& parts)
{
    if (layout.update) {
        layout.update();
    }
    // An outcome card that has just come is brought into view once.
    const ToolRunPhase phase = page.run().status().phase;
    const bool ended = phase != parts.phase && (phase == ToolRunPhase::done || phase == ToolRunPhase::failed);
    parts.phase = phase;
    if (ended && parts.reveal) {
        parts.work->reveal(parts.reveal);
    }
}

}  // namespace

void layOutConvertPage(OneFileTool& tool, ConvertPageLayout layout)
{
    auto shared = std::make_shared<const ConvertPageLayout>(std::move(layout));
    auto parts = std::make_shared<ConvertPageParts>();
    tool.frame = [shared, parts](QWidget* page, ToolRunBase&) {
        parts->work = new ToolWorkScroll;
        ToolSettingsPanel* panel = nullptr;
        if (shared->settings && shared->ownSections) {
            panel = new ToolSettingsPanel(shared->settingsTitle, shared->settings());
        } else if (shared->settings) {
            // One section holding them all.
            auto* holder = new QWidget;
            QVBoxLayout* column = columnLayout(holder, {0, 0, 0, 0}, 16);
            for (QWidget* section : shared->settings()) {
                column->addWidget(section);
            }
            panel = new ToolSettingsPanel(shared->settingsTitle, {holder});
        }
        if (panel && shared->settingsFoot) {
            panel->setFoot(shared->settingsFoot());
        }
        return ToolPageHolders{.frame = ToolPageFrame::fill(page, {.title = shared->title,
                                                                   .subtitle = shared->subtitle,
                                                                   .glyph = shared->glyph,
                                                                   .content = parts->work,
                                                                   .settingsPanel = panel,
                                                                   .onBack = shared->onBack})};
    };
    tool.body = {.build = [shared, parts](OneFileToolPage& page) { buildConvertPage(page, *shared, *parts); },
                 .update = [shared, parts](OneFileToolPage& page) { updateConvertPage(page, *shared, *parts); }};
}

OutputLocationRow* convertOutputDirectoryCard(OneFileToolPage& page)
{
    OutputLocationRow* card = page.outputRow(outputDirectoryParams(page.outputFolder(), {}, t("convert_tools.change", "更改"),
                                                                   page.tool().key + QStringLiteral("_output_dir")));
    bindValue(card, page.updates(), [&page] { return page.outputFolder(); }, &OutputLocationRow::setPlace);
    return card;
}

}  // namespace tolvane
