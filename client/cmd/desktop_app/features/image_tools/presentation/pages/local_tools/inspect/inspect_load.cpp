#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_load.h"

#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_preview_card.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"

#include "core/async/guarded_launch.h"
#include "core/platform/file_picker/file_picker.h"
#include "core/utils/app_errors.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/tool_page/tool_busy_view.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_app_bar_action.h"

#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

// The clear action at the end of the frame's app bar, hidden until an image is chosen.
QWidget* addInspectClear(ToolPageFrame& frame, InspectClearLook look, const QString& key, std::function<void()> onClear)
{
    const QString words = t("image_tools.common.clear", "清空");
    const QString glyph = QStringLiteral("clear");
    QWidget* action = nullptr;
    if (look == InspectClearLook::labelled) {
        action = addAppBarAction(frame, words, glyph, key, std::move(onClear));
    } else {
        auto* button = appIconButton(IconButtonVariant::standard, glyph, words, key);
        QObject::connect(button, &QToolButton::clicked, button, std::move(onClear));
        frame.setActions(button);
        action = button;
    }
    if (action) {
        action->hide();
    }
    return action;
}

}  // namespace

InspectShell::InspectShell(QWidget* page, AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, InspectTexts texts,
                           std::function<void()> onBack, Clear clear, std::function<void(const QString& path)> load)
    : feedback_(feedback),
      texts_(std::move(texts)),
      frame_(fillToolPageContent(page, {.title = texts_.title, .subtitle = texts_.subtitle, .glyph = texts_.glyph, .onBack = std::move(onBack)})),
      clear_(addInspectClear(*frame_.frame, clear.look, clear.key, std::move(clear.onClear))),
      pick_([page, picker = std::move(picker), extensions = texts_.formats.extensions(), load] {
          launchGuarded(pickFileInto(picker, page, extensions, load));
      }),
      load_(std::move(load))
{
}

void InspectShell::showZone()
{
    if (clear_) {
        clear_->hide();
    }
    ToolFileInput::Options zone;
    zone.title = texts_.zoneTitle;
    zone.subtitle = texts_.zoneHint;
    zone.glyph = texts_.glyph;
    zone.onPickFiles = pick_;
    zone.acceptedTypes = texts_.formats.labels;
    zone.acceptedExtensions = texts_.formats.extensions();
    frame_.showContent(ToolFileInput::forOneFile(kit::imageInputOptions(std::move(zone), feedback_), load_));
}

bool InspectShell::load(const QString& path, ToolRunBase& run)
{
    path_ = path;
    return reload(run);
}

bool InspectShell::reload(ToolRunBase& run)
{
    if (!path_) {
        return false;
    }
    if (clear_) {
        clear_->show();
    }
    // Shown first: a load that ends within its start shows its end over it.
    frame_.showContent(new ToolBusyView(texts_.busyText, QStringLiteral("inspect_busy"), frame_.contentHolder));
    run.cancel();
    return run.start();
}

void InspectShell::clear(ToolRunBase& run)
{
    run.cancel();
    run.reset();
    path_.reset();
    showZone();
}

QWidget* InspectShell::previewCard(const QString& replaceLabel) const
{
    return inspectPreviewCard(*path_, replaceLabel, pick_);
}

QString inspectFailureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.message();
    } catch (...) {
        return t("image_tools.common.decode_failed", "无法解析图片");
    }
}

}  // namespace tolvane
