// The workspace dialog's look with and without a stored folder, and the capability counter that
// tells listeners the agent's tools changed.

#include "features/ai_workspace/state/host_capability_revision.h"
#include "features/ai_workspace/llm_workspace_dialog.h"

#include "core/i18n/language_settings_gateway.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Puts the dialog into a themed placement once with a folder and once without, checks what it
// shows and saves a screenshot of both looks, then drives the capability counter through a
// provider container. The settings stub answers reads with nothing and reports writes as done, so
// the dialog's look depends on the folder passed in and not on a stored setting.
class NoSettings : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> setSetting(QString, QString) override { co_return true; }
};

void save(test::ThemedPlacement& placed, const QString& name)
{
    // Pending show, layout and paint events have to run before the frame is grabbed, or the image
    // could miss the dialog.
    QCoreApplication::processEvents();
    const QImage frame = placed.frame();
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(test::saveTestScreenshot(frame, QStringLiteral("workspace_dialog_%1.png").arg(name)));
}

TEST(WorkspaceDialogViewTest, ShowsThePathAndOffersTheLoadedFolderOnlyWhenThereIsOne)
{
    NoSettings settings;
    for (const QString& loaded : {QStringLiteral("/home/u/agent-work"), QString()}) {
        test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
        placed.view()->window()->resize(800, 600);
        auto* dialog = new LLMWorkspaceDialog(placed.view(), loaded, settings);
        dialog->show();
        EXPECT_EQ(dialog->pathField()->toPlainText(), loaded);
        // isVisibleTo leaves out whether the window itself is on screen, so this tests the
        // button's own hidden state.
        EXPECT_EQ(dialog->openCurrentButton()->isVisibleTo(dialog), !loaded.isEmpty());
        save(placed, loaded.isEmpty() ? QStringLiteral("empty") : QStringLiteral("configured"));
    }
}

TEST(HostCapabilityRevisionTest, EachRaiseMovesTheCounterByOneAndTellsListeners)
{
    ProviderContainer scope;
    HostCapabilityRevisionNotifier& revision = scope.read(hostCapabilityRevisionProvider);
    EXPECT_EQ(revision.state(), 0);
    int told = 0;
    // The listener captures told by reference; told is declared first and therefore outlives the
    // subscription.
    Subscription watch = scope.listen(hostCapabilityRevisionProvider, nullptr, [&] { ++told; });
    revision.raise();
    revision.raise();
    // No events are pumped after the two raises, so listeners must be told synchronously and once
    // per raise, not merged into one notice.
    EXPECT_EQ(scope.read(hostCapabilityRevisionProvider).state(), 2);
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace tolvane
