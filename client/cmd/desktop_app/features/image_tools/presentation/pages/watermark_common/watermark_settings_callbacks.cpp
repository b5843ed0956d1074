/*
 * Builds the callbacks through which a watermark panel edits its page's settings. Each value
 * callback wraps its new value in a small edit and passes it to the page's `change`, while the two
 * pickers run actions of their own. A page can apply such edits with applyWatermarkSettingsChange,
 * which then rebuilds the panel or syncs the one shown.
 */
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_callbacks.h"

#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "core/platform/file_picker/file_picker.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

WatermarkSettingsCallbacks watermarkSettingsCallbacks(QObject* page, WatermarkSettingsChange change,
    std::function<void()> pickWatermarkImage, std::function<void()> selectOutputDir)
{
    // Goes null when the page is destroyed, so callbacks still held by a panel then do nothing.
    QPointer<QObject> alive(page);
    const auto guarded = [alive](std::function<void()> action) {
        return [alive, action = std::move(action)] {
            if (alive) {
                action();
            }
        };
    };
    // `value` is generic so that one helper fits the string, number, colour and bool callbacks.
    // `panel` marks an edit that may need other fields.
    const auto set = [alive, change](auto edit, bool panel = false) {
        return [alive, change, edit, panel](auto value) {
            if (alive) {
                // The edit refers to locals of this call, so `change` must run it before returning
                // and must not store it.
                change([&](WatermarkSettings& s) { edit(s, value); }, panel);
            }
        };
    };
    WatermarkSettingsCallbacks c;
    // The one edit with `panel` set, as the type decides which fields the panel has.
    c.onTypeChanged = set([](WatermarkSettings& s, const QString& v) { s.type = v; }, true);
    c.onTextChanged = set([](WatermarkSettings& s, const QString& v) { s.text = v; });
    c.onFontSizeChanged = set([](WatermarkSettings& s, double v) { s.fontSize = v; });
    c.onColorChanged = set([](WatermarkSettings& s, QColor v) { s.color = v; });
    c.onOpacityChanged = set([](WatermarkSettings& s, double v) { s.opacity = v; });
    c.onShadowChanged = set([](WatermarkSettings& s, bool v) { s.shadow = v; });
    c.onPickWatermarkImage = guarded(std::move(pickWatermarkImage));
    c.onScaleChanged = set([](WatermarkSettings& s, double v) { s.scale = v; });
    c.onPositionChanged = set([](WatermarkSettings& s, const QString& v) { s.positionKey = v; });
    c.onMarginXChanged = set([](WatermarkSettings& s, int v) { s.marginX = v; });
    c.onMarginYChanged = set([](WatermarkSettings& s, int v) { s.marginY = v; });
    c.onOutputModeChanged = set([](WatermarkSettings& s, const QString& v) { s.outputMode = v; });
    c.onSelectOutputDir = guarded(std::move(selectOutputDir));
    c.onSuffixChanged = set([](WatermarkSettings& s, const QString& v) { s.suffix = v; });
    return c;
}

void applyWatermarkSettingsChange(WatermarkSettings& settings, const std::function<void(WatermarkSettings&)>& change, bool panel,
                                  WatermarkSettingsPanel* shown, const std::function<void()>& rebuildPanel)
{
    // Copied before the edit, since the edit overwrites it. Choosing "text" while "text" is set
    // therefore finds no difference and only syncs.
    const QString type = settings.type;
    change(settings);
    if (panel && settings.type != type) {
        rebuildPanel();
    } else if (shown) {
        shown->sync(settings);
    }
}

std::function<void(const QString& folder)> watermarkOutputDirSetter(WatermarkSettingsChange change)
{
    // `folder` is captured by reference, so this edit too has to run within the call.
    return [change = std::move(change)](const QString& folder) { change([&](WatermarkSettings& s) { s.outputDir = folder; }, false); };
}

QCoro::Task<void> pickWatermarkImageInto(std::shared_ptr<FilePicker> picker, QWidget* page, WatermarkSettingsChange change)
{
    return pickFileInto(std::move(picker), page, {"png", "jpg", "jpeg", "webp"}, [change = std::move(change)](const QString& path) {
        // No rebuild is needed: syncing the panel passes the new path to its picture tile.
        change([&](WatermarkSettings& s) { s.watermarkImagePath = path; }, false);
    });
}

}  // namespace tolvane
