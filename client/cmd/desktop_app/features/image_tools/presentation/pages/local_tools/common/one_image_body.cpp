#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"

#include "features/image_tools/presentation/pages/local_tools/common/display_image.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

namespace {

ToolFileInput* imageInput(OneFileToolPage& page, const OneImageLayout& layout)
{
    ToolFileInput::Options zone = kit::imageInputOptions(
        kit::oneImageZoneParams(layout.chooseText, kit::oneImageFormats(), layout.inputGlyph, {}), page.feedback());
    if (!layout.onDrop) {
        return page.fileInput(std::move(zone));
    }
    zone.onPickFiles = [&page] { launchGuarded(page.pickFile()); };
    zone.onFilesDropped = layout.onDrop;
    return new ToolFileInput(std::move(zone));
}

QWidget* workArea(const OneFileToolPage& page, const OneImageLayout& layout)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, layout.workSpacing);
    kit::FileNameBarParams bar = layout.bar();
    if (bar.name.isEmpty()) {
        bar.name = imageFileNameOf(*page.chosenFile());
    }
    column->addLayout(kit::fileNameBar(bar));
    layout.fillWork(column);
    return content;
}

ToolRunBar* runBar(OneFileToolPage& page, const OneImageLayout& layout)
{
    ToolRunBar::Docked bar = layout.runBar;
    if (layout.givesUp) {
        bar.secondaryLabel = tolvane::tr(QStringLiteral("image_tools.common.cancel"), QStringLiteral("取消"));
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

std::function<void(OneFileToolPage& page)> oneImageBody(OneImageLayout layout)
{
    return [layout = std::move(layout)](OneFileToolPage& page) {
        ToolPageHolders& holders = page.holders();
        holders.clearContent();
        if (layout.forgetWork) {
            layout.forgetWork();
        }
        holders.showContent(page.chosenFile() ? workArea(page, layout) : imageInput(page, layout));
        holders.clearPanel();
        holders.showPanel(new ToolSettingsPanel(layout.settingsTitle, layout.sections()));
        holders.frame->setBottomBar(page.chosenFile() ? runBar(page, layout) : nullptr);
    };
}

void askCustomFolder(OneFileTool& tool, OneFileToolPage& page, const QString& location, QString& folder)
{
    tool.chooseOutput = [&page] { return askFolder(page.picker(), &page); };
    tool.chosen = [&location, &folder]() -> std::optional<QString> {
        if (location != QLatin1String("custom")) {
            return QString();  // beside the input: nothing to ask
        }
        return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    };
    tool.onChosen = [&page, &folder](const QString& chosen) {
        folder = chosen;
        page.refresh();
    };
}

}  // namespace tolvane
