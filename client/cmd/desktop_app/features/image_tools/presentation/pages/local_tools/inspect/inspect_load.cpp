#include "features/image_tools/presentation/pages/local_tools/inspect/inspect_load.h"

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

ToolPageHolders fillInspectPage(QWidget* page, const InspectTexts& texts, std::function<void()> onBack)
{
    return fillToolPageContent(page, {.title = texts.title, .subtitle = texts.subtitle, .glyph = texts.glyph, .onBack = std::move(onBack)});
}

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

std::function<void()> inspectPicker(QWidget* page, std::shared_ptr<FilePicker> picker, const ImageFormats& formats,
                                    std::function<void(const QString& path)> load)
{
    return [page, picker = std::move(picker), extensions = formats.extensions(), load = std::move(load)] {
        launchGuarded(pickFileInto(picker, page, extensions, load));
    };
}

void showInspectZone(ToolPageHolders& frame, QWidget* clear, const InspectTexts& texts, AppFeedbackNotifier& feedback,
                     std::function<void()> pick, std::function<void(const QString& path)> load)
{
    if (clear) {
        clear->hide();
    }
    ToolFileInput::Options zone;
    zone.title = texts.zoneTitle;
    zone.subtitle = texts.zoneHint;
    zone.glyph = texts.glyph;
    zone.onPickFiles = std::move(pick);
    zone.acceptedTypes = texts.formats.labels;
    zone.acceptedExtensions = texts.formats.extensions();
    frame.showContent(ToolFileInput::forOneFile(kit::imageInputOptions(std::move(zone), feedback), std::move(load)));
}

bool startInspectLoad(ToolPageHolders& frame, QWidget* clear, const InspectTexts& texts, ToolRunBase& run)
{
    if (clear) {
        clear->show();
    }
    // Shown first: a load that ends within its start shows its end over it.
    frame.showContent(new ToolBusyView(texts.busyText, QStringLiteral("inspect_busy"), frame.contentHolder));
    run.cancel();
    return run.start();
}

void stopInspectLoad(ToolRunBase& run)
{
    run.cancel();
    run.reset();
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
