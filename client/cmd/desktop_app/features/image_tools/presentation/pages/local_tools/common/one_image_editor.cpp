/*
 * Moves a one-image page between two states, no file and a chosen file, by replacing the widgets
 * in its frame. setUp() must come first, because the rebuild methods read the spec, run and frame
 * it stores. Choosing or clearing an image first changes path_ and decoded_, then tells the page
 * through the spec's callbacks, and only then rebuilds content, panel and bar, which read that
 * state.
 */
#include "features/image_tools/presentation/pages/local_tools/common/one_image_editor.h"

#include "features/image_tools/presentation/pages/local_tools/common/editor_settings.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/tool_run/tool_run.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

OneImageEditor::OneImageEditor(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker)
    : feedback_(feedback), source_(page, feedback, std::move(picker)), page_(page)
{
}

void OneImageEditor::setUp(Spec spec, ToolRunBase& run)
{
    spec_ = std::move(spec);
    run_ = &run;
    frame_ = fillToolPage(page_, std::move(spec_.frame));
    rebuildContent();
    rebuildPanel();
    rebuildBottomBar();
}

void OneImageEditor::rebuildContent()
{
    frame_.clearContent();
    if (spec_.forgetWork) {
        spec_.forgetWork();
    }
    QWidget* content = nullptr;
    if (!path_) {
        content = ToolFileInput::forOneFile(
            kit::imageInputOptions(kit::oneImageZoneParams(spec_.chooseText, kit::oneImageFormats(), spec_.inputGlyph,
                                                           [this] { launchGuarded(selectFile()); }),
                                   feedback_),
            [this](const QString& path) { launchGuarded(loadImage(path)); });
    } else {
        content = new QWidget;
        auto* column = columnLayout(content, {0, 0, 0, 0}, spec_.workSpacing);
        // Copied, since the spec's bar is used again for the next file; only the name changes.
        kit::FileNameBarParams bar = spec_.bar;
        bar.name = imageFileNameOf(*path_);
        column->addLayout(kit::fileNameBar(bar));
        spec_.fillWork(column);
    }
    frame_.showContent(content);
}

void OneImageEditor::rebuildPanel()
{
    frame_.clearPanel();
    frame_.showPanel(new ToolSettingsPanel(spec_.settingsTitle, spec_.sections()));
}

void OneImageEditor::rebuildBottomBar()
{
    if (!path_) {
        frame_.frame->setBottomBar(nullptr);
        return;
    }
    // ready() is asked only when decoded_ is true, so it may rely on what onDecoded stored.
    run_->setReady(decoded_ && spec_.ready());
    ToolRunBar::Docked bar = withCancelButton(ToolRunBar::Docked{.key = spec_.runKey, .run = run_}, [this] { clearImage(); });
    if (spec_.barStatus) {
        bar.status = spec_.barStatus();
    }
    frame_.frame->setBottomBar(new ToolRunBar(bar));
}

QCoro::Task<void> OneImageEditor::selectFile()
{
    return source_.pick(kit::oneImageFormats().extensions(), [this](QString path) { return loadImage(std::move(path)); });
}

QCoro::Task<void> OneImageEditor::loadImage(QString path)
{
    // Retires a load still running. From a counter of 0, the first file's drop and load make it 2;
    // the second file's drop makes it 3, so the first result no longer matches and is discarded.
    source_.drop();
    path_ = path;
    decoded_ = false;
    spec_.onChosen(path);
    rebuildContent();
    rebuildPanel();
    rebuildBottomBar();
    return source_.loadDecodable(
        path,
        [this](const QImage& image) {
            // Content is not rebuilt here: the work area made when the file was chosen stays, and
            // onDecoded is where the page updates it.
            decoded_ = true;
            spec_.onDecoded(image);
            rebuildPanel();
            rebuildBottomBar();
        },
        [this] { clearImage(); });
}

void OneImageEditor::clearImage()
{
    // Also the path taken when a file proves unreadable. The state is reset before the rebuilds,
    // which without a path give the input zone and no bar.
    source_.drop();
    path_.reset();
    decoded_ = false;
    spec_.onCleared();
    rebuildContent();
    rebuildPanel();
    rebuildBottomBar();
}

}  // namespace tolvane
