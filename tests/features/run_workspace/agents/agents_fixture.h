#pragma once

// The fake node agent's connector, run and project services behind the real gateways, a provider
// scope that reaches them, and a themed window to place a section in.

#include "features/run_workspace/agents/grpc_run_sub_agent_control_gateway.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_connector_gateway.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/operations/project_memory_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_connector_browser_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class AgentsTest : public ::testing::Test {
protected:
    static constexpr QSize kWindow{520, 760};
    // Dialogs open over the whole app window, which is wider than the panel.
    static constexpr int kAppWindowWidth = 960;

    void SetUp() override
    {
        server.addService(&connectors);
        server.addService(&runs);
        server.addService(&projects);
        server.start();
        channels.connectTo(server);
        // The Chinese table, as users see it: screenshots show texts, not keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        auto* column = new QVBoxLayout(placed.view());
        column->setContentsMargins(16, 16, 16, 16);
        column->setAlignment(Qt::AlignTop);
        placed.view()->window()->resize(kWindow);
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (!event)
                return;
            (event->severity == AppFeedbackSeverity::error ? errors_ : successes_).append(event->message);
        });
    }

    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Puts a section into the window and shows it laid out.
    template <class View>
    View* mount(View* view)
    {
        placed.view()->layout()->addWidget(view);
        QCoreApplication::processEvents();
        fitWindow();
        return view;
    }

    // Grows the window to show everything placed, as the panel's scroll area would.
    void fitWindow()
    {
        QWidget* window = placed.view()->window();
        const int wanted = placed.view()->layout()->sizeHint().height() + (window->height() - placed.view()->height());
        window->resize(qMax(kWindow.width(), window->width()), qMax(kWindow.height(), wanted));
        QCoreApplication::processEvents();
    }

    void widenToAppWindow()
    {
        QWidget* window = placed.view()->window();
        window->resize(kAppWindowWidth, window->height());
        QCoreApplication::processEvents();
    }

    template <class Widget = QPushButton>
    Widget* find(const QString& key) const
    {
        return placed.view()->window()->findChild<Widget*>(key);
    }

    // The text of a label or elided label under `root`, empty when there is none.
    static QString textUnder(const QWidget* root, const QString& key)
    {
        if (!root)
            return {};
        if (auto* label = root->findChild<QLabel*>(key))
            return label->text();
        if (auto* elided = root->findChild<ElidedLabel*>(key))
            return elided->text();
        return {};
    }

    // How many times the run's workspace was asked to reload.
    quint64 refreshes() { return container.read(runWorkspaceGenerationProvider).state(); }

    QStringList errors() const { return errors_; }
    QStringList successes() const { return successes_; }

    // Saves the window beside the test binaries when their folder is known.
    void shoot(const QString& name)
    {
        fitWindow();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(frame.save(QDir(dir).absoluteFilePath(QStringLiteral("../run_workspace_agents_%1.png").arg(name))));
        }
    }

    FakeConnectorBrowserService connectors;
    FakeRunService runs;
    FakeProjectService projects;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LlmConnectorGateway connectorGateway{channels};
    LlmWorkspaceService workspace{channels};
    GrpcRunSubAgentControlGateway subAgentGateway{workspace};
    ProjectMemoryService memoryService{channels};
    ProviderContainer container{{connectorGatewayProvider.overrideWithValue(&connectorGateway),
        projectMemoryServiceProvider.overrideWithValue(&memoryService)}};
    Subscription feedbackWatch;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};

private:
    QStringList errors_;
    QStringList successes_;
};

} // namespace tolvane::test
