/*
 * Shows the folder button and keeps its tooltip in step with the stored workspace root. A click
 * starts the dialog coroutine; a save there invalidates the root, the listener fires, and
 * followRoot() writes the new text.
 */
#include "features/ai_workspace/workspace_settings_button.h"

#include "features/ai_workspace/llm_workspace_dialog.h"
#include "features/ai_workspace/state/llm_workspace_root.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"

namespace tolvane {
namespace {

constexpr int kCompactSize = 32;
constexpr double kCompactGlyphSize = 18;
constexpr int kRegularSize = 40;
constexpr double kRegularGlyphSize = 20;

} // namespace

WorkspaceSettingsButton::WorkspaceSettingsButton(ProviderContainer& scope, bool compact, QWidget* parent)
    : QToolButton(parent)
    , scope_(scope)
{
    setObjectName(QStringLiteral("llm_workspace_settings"));
    setProperty("variant", variantName(IconButtonVariant::standard));
    setCursor(Qt::PointingHandCursor);
    // This is the glyph's name, which the icon font set below draws as the folder.
    setText(QStringLiteral("folder_special"));
    // Compact gives a 32 pixel square with an 18 glyph, regular a 40 pixel square with a 20 glyph.
    const int side = compact ? kCompactSize : kRegularSize;
    setFixedSize(side, side);
    setFont(iconFont(compact ? kCompactGlyphSize : kRegularGlyphSize));
    connect(this, &QToolButton::clicked, this, [this] { launchGuarded(showLLMWorkspaceDialog(this, scope_)); });
    // The root holder is made anew after a save: follow whichever one is current.
    rootWatch_ = scope_.listen(llmWorkspaceRootProvider, this, [this] { followRoot(); });
    // Sets the first tooltip without waiting for a change.
    followRoot();
}

void WorkspaceSettingsButton::followRoot()
{
    // Read anew on each call, since a kept reference would point to the holder that an
    // invalidation replaced.
    WorkspaceRootNotifier& root = scope_.read(llmWorkspaceRootProvider);
    const auto& state = root.state();
    QString tip;
    // Order matters: value() is reached only after loading, error and no value are ruled out. A
    // failed read, an unset root and an empty path all ask to configure.
    if (state.isLoading()) {
        tip = tolvane::tr(QStringLiteral("llm.workspace.loading"), QStringLiteral("加载 AI 工作区"));
    } else if (state.hasError() || !state.hasValue() || !state.value() || state.value()->isEmpty()) {
        tip = tolvane::tr(QStringLiteral("llm.workspace.configure"), QStringLiteral("配置 AI 工作区"));
    } else {
        tip = tolvane::tr(QStringLiteral("llm.workspace.tooltip_path"), QStringLiteral("AI 工作区：{path}"),
            {{QStringLiteral("path"), *state.value()}});
    }
    setToolTip(tip);
    // The button's text is a glyph name, so assistive tools get the tooltip text instead.
    setAccessibleName(tip);
}

} // namespace tolvane
