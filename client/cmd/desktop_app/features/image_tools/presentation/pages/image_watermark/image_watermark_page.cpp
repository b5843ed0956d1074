/*
 * Runs the page that puts a text or image watermark on one picture, described to its base class as
 * a set of callbacks. `settings_` is the single source: edits from the panel and the pickers go
 * through `changeSettings`, which updates it and then the preview. `build` swaps the content
 * between the file input and the work area, while the settings panel is made once and stays. A run
 * works on its own copy of the settings.
 */
#include "features/image_tools/presentation/pages/image_watermark/image_watermark_page.h"

#include "features/image_tools/presentation/pages/image_watermark/single_watermark_actions.h"
#include "features/image_tools/presentation/pages/image_watermark/watermark_preview.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_body.h"
#include "features/image_tools/presentation/pages/run_common/saved_file_tool.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_requests.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr_literal.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QPointer>
#include <QToolButton>

namespace tolvane {

ImageWatermarkPage::ImageWatermarkPage(const QString& initialType, AppFeedbackNotifier& feedback,
                                       std::shared_ptr<FilePicker> picker, std::function<void()> onBack,
                                       QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent)
{
    // Whatever isn't "image" becomes "text", so an unknown or empty type still opens a working
    // page.
    settings_.type = initialType == QLatin1String("image") ? QStringLiteral("image") : QStringLiteral("text");
    settings_.text = t("image_tools.watermark.default_text", "水印");
    // Comes after the settings are filled, because the callbacks declared here read them.
    declare(tool(std::move(onBack)));
}

// The callbacks capture `this`, so the tool must not be used after the page is gone. The helpers
// called below then add to the same tool before it is returned.
OneFileTool ImageWatermarkPage::tool(std::function<void()> onBack)
{
    OneFileTool tool{
        .key = QStringLiteral("image_watermark"),
        .extensions = SingleWatermarkActions::extensions(),
        .frame = oneImageFrame({.title = t("image_tools.watermark.title", "添加水印"),
                                .subtitle = t("image_tools.watermark.subtitle", "添加文字或图片水印"),
                                .glyph = QStringLiteral("branding_watermark"),
                                .onBack = std::move(onBack)}),
        .body = {.build = [this](OneFileToolPage&) { build(); }, .update = [this](OneFileToolPage&) { sync(); }},
        .runTexts = editorRunTexts(t("image_tools.full.quick_watermark", "添加水印"),
                                   QStringLiteral("add")),
        .cancel = ToolRunCancel::none,
        .call = [this](const QString&) { return call(); }};
    tellAsSavedFile(tool, {.doneTitleKey = QStringLiteral("image_tools.watermark.complete"),
                           .doneTitleFallback = QStringLiteral("水印添加完成！"),
                           .failedKey = QStringLiteral("image_tools.watermark.failed"),
                           .failedFallback = QStringLiteral("处理失败: {error}")});
    // A folder is missing only when the output mode is "custom" and none has been picked. The
    // picked folder is stored through `settingsChange`, the same path as an edit in the panel.
    askFolderWhenMissing(
        tool, *this, [this] { return settings_.outputMode == QLatin1String("custom") && settings_.outputDir.isEmpty(); },
        watermarkOutputDirSetter(settingsChange()));
    return tool;
}

WatermarkSettingsChange ImageWatermarkPage::settingsChange()
{
    return [this](const std::function<void(WatermarkSettings&)>& edit, bool panel) { changeSettings(edit, panel); };
}

// The two pickers are coroutines started from plain callbacks. Their results also come back
// through `settingsChange`, so they reach `settings_` and the preview like any other edit.
WatermarkSettingsCallbacks ImageWatermarkPage::callbacks()
{
    return watermarkSettingsCallbacks(
        this, settingsChange(), [this] { launchGuarded(pickWatermarkImageInto(picker(), this, settingsChange())); },
        [this] { launchGuarded(pickFolderInto(picker(), this, watermarkOutputDirSetter(settingsChange()))); });
}

// The helper gets the panel now in view and a way to show the panel for the current settings.
void ImageWatermarkPage::changeSettings(const std::function<void(WatermarkSettings&)>& change, bool panel)
{
    applyWatermarkSettingsChange(settings_, change, panel, typePanels_.shown, [this] { showPanel(); });
    // There is no preview until a file is chosen, but the panel can be edited before that.
    // `workArea` gives a new preview the settings collected so far.
    if (preview_) {
        preview_->setSettings(settings_);
    }
}

void ImageWatermarkPage::showPanel()
{
    // The function makes a panel on request and puts it into `panels_`, so that holder and its
    // layout must exist before this is called.
    typePanels_.show(settings_, [this]() -> WatermarkSettingsPanel* {
        auto* panel = new SingleWatermarkSettingsPanel(settings_, callbacks());
        panels_->layout()->addWidget(panel);
        placeTabStopsWhereHeld(panel);
        return panel;
    });
}

void ImageWatermarkPage::build()
{
    if (!panels_) {
        // The settings outlive a file given up.
        panels_ = new QWidget;
        // Needed before `showPanel()`, which adds the new panel through `panels_->layout()`.
        columnLayout(panels_, {0, 0, 0, 0}, 0);
        holders().showPanel(panels_);
        showPanel();
    }
    // The old preview belongs to the content about to be replaced. Forgetting it first keeps
    // `changeSettings` and `sync` away from it; `workArea` sets the new one.
    preview_ = nullptr;
    if (!chosenFile()) {
        ToolFileInput::Options zone;
        zone.title = t("image_tools.watermark.select_image", "选择需要添加水印的图片");
        zone.subtitle = t("image_tools.watermark.batch_hint", "支持单张图片添加水印");
        zone.glyph = QStringLiteral("branding_watermark");
        zone.onPickFiles = [this] { launchGuarded(pickFile()); };
        zone.onPickFolder = [this] { launchGuarded(selectFolder()); };
        // Several files may be dropped at once, although the page works on one: the whole list
        // goes to `selectFirstImage`.
        zone.allowMultiple = true;
        zone.acceptedTypes = SingleWatermarkActions::formats().labels;
        zone.onFilesDropped = [this](const QStringList& paths) { launchGuarded(handleDroppedFiles(paths)); };
        holders().showContent(new ToolFileInput(kit::imageInputOptions(zone, feedback())));
        frame()->setBottomBar(nullptr);
        return;
    }
    holders().showContent(workArea());
    frame()->setBottomBar(runBar({.key = QStringLiteral("watermark_apply")}));
}

void ImageWatermarkPage::sync()
{
    // The panel is brought up to date even without a file, since it stays on the page while the
    // file input is shown.
    if (typePanels_.shown) {
        typePanels_.shown->sync(settings_);
    }
    // Both are needed below: the path is read from the chosen file and shown in the preview.
    if (!chosenFile() || !preview_) {
        return;
    }
    preview_->setImagePath(*chosenFile());
    preview_->setSettings(settings_);
}

// Needs a chosen file, because the path is read without a check for the preview; `build` calls
// this only when there is one. It also sets `preview_`, which `sync` and `changeSettings` use from
// then on.
QWidget* ImageWatermarkPage::workArea()
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    auto* bar = rowLayout(8);
    bar->addWidget(glyphLabel(QStringLiteral("image"), 20, onSurfaceVariant()));
    auto* name = themedElidedLabel({}, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600), QStringLiteral("watermark_selected_name"));
    // Read safely once the file is given up and the part waits to go.
    bindText(name, updates(), [this] {
        const QString shown = chosenFile() ? pickedImageAt(*chosenFile()).name : QString();
        // An empty name, whether the file is gone or its entry has none, shows as a neutral file
        // name so that the bar is never blank.
        return shown.isEmpty() ? QStringLiteral("image.jpg") : shown;
    });
    bar->addWidget(name, 1);
    auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                t("image_tools.watermark.clear_image", "清除图片"),
                                QStringLiteral("watermark_clear_image"));
    connect(clear, &QToolButton::clicked, this, [this] { clearFile(); });
    bar->addWidget(clear);
    column->addLayout(bar);
    preview_ = new WatermarkPreview(*chosenFile());
    preview_->setSettings(settings_);
    column->addWidget(preview_, 1);
    return content;
}

QCoro::Task<void> ImageWatermarkPage::selectFolder()
{
    const QString none = t("image_tools.common.folder_no_images", "文件夹中没有找到支持的图片文件");
    QPointer<ImageWatermarkPage> self(this);
    QCoro::Task<std::optional<QString>> picking = askFolder(picker(), this);
    const std::optional<QString> folder = co_await std::move(picking);
    // The page may be closed while the folder dialog is open. Its members can be touched only
    // after this check, as `self` turns null when the page is destroyed.
    if (!self) {
        co_return;
    }
    if (!folder) {
        feedback().warning(none);
        co_return;
    }
    QCoro::Task<void> selecting = selectFirstImage(*this, {*folder}, none, SingleWatermarkActions::formats());
    co_await std::move(selecting);
}

QCoro::Task<void> ImageWatermarkPage::handleDroppedFiles(QStringList paths)
{
    // Not a coroutine itself: it passes on the task of `selectFirstImage`, and the paths are moved
    // into that call.
    return selectFirstImage(*this, std::move(paths),
                            t("image_tools.effects.no_supported_image", "没有找到支持的图片文件"),
                            SingleWatermarkActions::formats());
}

// Checks the settings before a run and returns nothing when they can't be used, so there is no
// call to make. A text watermark needs no picture, so only the other type is asked for one.
std::optional<OneFileCall> ImageWatermarkPage::call()
{
    if (refusesOutputSuffix(feedback(), settings_.suffix)) {
        return std::nullopt;
    }
    if (settings_.type != QLatin1String("text") && !settings_.watermarkImagePath) {
        feedback().warning(t("image_tools.watermark.select_watermark_image", "请先选择水印图片"));
        return std::nullopt;
    }
    // The settings are copied into the call, so edits made during a run don't change it. The copy
    // lives in the call object and not in the coroutine's frame, so that object has to outlive the
    // task.
    return [settings = settings_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        QCoro::Task<ImageWatermarkResult> marking = addWatermarkFor(settings, input, run.chosen());
        co_return editorReply(co_await std::move(marking));
    };
}

}  // namespace tolvane
