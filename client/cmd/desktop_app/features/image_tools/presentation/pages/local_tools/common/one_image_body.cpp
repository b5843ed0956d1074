/*
 * Turns a OneImageLayout into the body of a one-file page. Each build looks at whether a file is
 * chosen and fills the page's holders with either the input zone or the work area, along with the
 * matching margins, actions and run bar. The settings panel is made on the first build and kept by
 * later ones. Updates between builds go to the layout's own callback.
 */
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <QWidget>

#include <memory>

namespace tolvane {

namespace {

ToolFileInput* imageInput(OneFileToolPage& page, const OneImageLayout& layout)
{
    ToolFileInput::Options zone = kit::oneImageZoneParams(layout.chooseText, layout.formats ? *layout.formats : kit::oneImageFormats(),
                                                         layout.inputGlyph, {});
    if (!layout.chooseHint.isEmpty()) {
        zone.subtitle = layout.chooseHint;
    }
    // The order of these steps counts: the hint is set before the options are completed, and the
    // layout's key after, so that it has the last word.
    zone = kit::imageInputOptions(std::move(zone), page.feedback());
    if (!layout.inputKey.isEmpty()) {
        zone.key = layout.inputKey;
    }
    if (!layout.onDrop) {
        return page.fileInput(std::move(zone));
    }
    // A layout with its own drop handler does not go through page.fileInput, so picking has to be
    // wired to the page here as well.
    zone.onPickFiles = [&page] { launchGuarded(page.pickFile()); };
    zone.onFilesDropped = layout.onDrop;
    return new ToolFileInput(std::move(zone));
}

QWidget* workArea(const OneFileToolPage& page, const OneImageLayout& layout)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, layout.workSpacing);
    if (layout.bar) {
        kit::FileNameBarParams bar = layout.bar();
        // Read again at each page update, so the bar follows the chosen file; with none chosen the
        // name is empty.
        bar.name = [&page] { return imageFileNameOf(page.chosenFile().value_or(QString())); };
        bar.subtitle = layout.barLine;
        column->addLayout(kit::fileNameBar(bar, page.updates()));
    }
    layout.fillWork(column);
    return content;
}

ToolRunBar* runBar(OneFileToolPage& page, const OneImageLayout& layout)
{
    ToolRunBar::Docked bar = layout.runBar;
    // The cancel button clears the file.
    if (layout.givesUp) {
        bar.secondaryLabel = t("image_tools.common.cancel", "取消");
        bar.onSecondaryPressed = [&page] { page.clearFile(); };
    }
    if (layout.barStatus) {
        bar.status = layout.barStatus();
    }
    return page.runBar(std::move(bar));
}

}  // namespace

std::function<ToolPageHolders(QWidget* page, ToolRunBase& run)> oneImageFrame(ToolPageFrame::Params frame)
{
    return [frame = std::move(frame)](QWidget* page, ToolRunBase&) { return fillToolPage(page, frame); };
}

OneFileBody oneImageBody(OneImageLayout layout)
{
    // Both callbacks outlive this call and share one constant layout. Build can run many times, so
    // it copies from the layout and never moves out of it.
    auto shared = std::make_shared<const OneImageLayout>(std::move(layout));
    return {.build = [shared](OneFileToolPage& page) {
                const OneImageLayout& layout = *shared;
                ToolPageHolders& holders = page.holders();
                const bool chosen = page.chosenFile().has_value();
                // Runs before showContent replaces the content, so the layout's owner can drop
                // what it holds of the old work area first.
                if (layout.forgetWork) {
                    layout.forgetWork();
                }
                holders.contentHolder->layout()->setContentsMargins(chosen ? layout.workMargins : layout.inputMargins);
                holders.showContent(chosen ? workArea(page, layout) : imageInput(page, layout));
                // Made once, so the panel's widgets stay the same when the file is cleared or
                // another is chosen.
                if (!holders.panel) {
                    holders.showPanel(layout.panel ? layout.panel() : new ToolSettingsPanel(layout.settingsTitle, layout.sections()));
                }
                if (layout.panelWithFile) {
                    holders.panelHolder->setVisible(chosen);
                }
                if (layout.actions) {
                    holders.frame->setActions(chosen ? layout.actions() : nullptr);
                }
                // Without a file there is nothing to run, so the bar is taken away.
                holders.frame->setBottomBar(chosen ? runBar(page, layout) : nullptr);
            },
            .update = [shared](OneFileToolPage&) {
                if (shared->update) {
                    shared->update();
                }
            }};
}

void askCustomFolder(OneFileTool& tool, OneFileToolPage& page, const QString& location, QString& folder)
{
    tool.chooseOutput = [&page] { return askFolder(page.picker(), &page); };
    // Three answers: an empty string means beside the input, a path means that folder, and nullopt
    // means that "custom" is chosen but no folder is known yet. The strings are held by reference
    // and must outlive the tool.
    tool.chosen = [&location, &folder]() -> std::optional<QString> {
        if (location != QLatin1String("custom")) {
            return QString();  // beside the input: nothing to ask
        }
        return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    };
    tool.onChosen = [&page, &folder](const QString& chosen) {
        // Stored in the page's state, so the next call of `chosen` returns this folder instead of
        // nullopt.
        folder = chosen;
        page.refresh();
    };
}

}  // namespace tolvane
