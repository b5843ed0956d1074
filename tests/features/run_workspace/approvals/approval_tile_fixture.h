#pragma once

// The approval tiles against the fake node agent's run service: the real resolution gateway over
// mutual TLS, a recording connector gateway, a routing scope the test can switch, fake time for
// the countdown, and a themed window to place the tiles in.

#include "features/run_workspace/approvals/run_approval_providers.h"
#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"
#include "features/run_workspace/approvals/run_approval_tile_seams.h"

#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/connector_gateway.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "tests/features/run_workspace/approvals/approval_samples.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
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

// Starts and cancels connector actions in memory, as the node agent would answer them.
class RecordingConnectorGateway final : public ConnectorGateway {
public:
    QCoro::Task<llm::ListConnectorCapabilitiesResponse> listCapabilities(llm::AgentPermissionProfileRef) override
    {
        co_return llm::ListConnectorCapabilitiesResponse{};
    }
    QCoro::Task<llm::ListConnectorActionsResponse> listActions(std::string) override
    {
        co_return llm::ListConnectorActionsResponse{};
    }
    QCoro::Task<llm::ConnectorAction> startAction(llm::ConnectorAction action, std::string approvalId) override
    {
        started.push_back({action, approvalId});
        co_return action;
    }
    QCoro::Task<llm::ConnectorAction> cancelAction(llm::ConnectorAction action) override
    {
        cancelled.push_back(action);
        co_return action;
    }

    std::vector<std::pair<llm::ConnectorAction, std::string>> started;
    std::vector<llm::ConnectorAction> cancelled;
};

// The real gateway, counting the calls that came back (value or failure), so a test can wait for
// a reply that the tile is meant to drop.
class CountingGateway final : public RunApprovalResolutionGateway {
public:
    explicit CountingGateway(RunApprovalResolutionGateway& inner) : inner_(inner) {}

    QCoro::Task<RunApproval> resolveRunApproval(QString approvalId, RunApprovalDecision decision, QString projectId,
        QString runId, std::vector<RunApprovalAnswerInput> answers = {}) override
    {
        QCoro::Task<RunApproval> call = inner_.resolveRunApproval(std::move(approvalId), decision,
            std::move(projectId), std::move(runId), std::move(answers));
        try {
            RunApproval approval = co_await call;
            ++finished;
            co_return approval;
        } catch (...) {
            ++finished;
            throw;
        }
    }

    int finished = 0;

private:
    RunApprovalResolutionGateway& inner_;
};

class ApprovalTileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
        // The Chinese table, as users see it.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        feedbackWatch = container.listen(appFeedbackProvider, nullptr, [this] {
            const auto& event = container.read(appFeedbackProvider).state();
            if (!event)
                return;
            QStringList& list = event->severity == AppFeedbackSeverity::error ? errors
                : event->severity == AppFeedbackSeverity::warning                 ? warnings
                                                                                  : successes;
            list.append(event->message);
        });
        column = new QVBoxLayout(placed.view());
    }

    void TearDown() override
    {
        // A decision the test left unanswered ends before the gateways it reports to go.
        drainCalls(server, channels.currentChannel());
        setEffectiveTranslationTable(nullptr);
    }

    RunApprovalTileSeams seams()
    {
        return {.refreshRunApprovals = [this] { ++refreshes; },
            .refreshConnectorActions = [this] { ++connectorRefreshes; },
            .openUrl = [this](QString address) -> QCoro::Task<bool> {
                opened.append(address);
                co_return openAnswer;
            }};
    }

    template <class Tile>
    Tile* place(Tile* tile)
    {
        column->addWidget(tile);
        QCoreApplication::processEvents();
        return tile;
    }

    void switchScope(std::optional<CapabilityRoutingScope> next)
    {
        scopeNow = std::move(next);
        container.invalidate(capabilityRoutingScopeProvider);
        QCoreApplication::processEvents();
    }

    // The shown button of that key: a replaced view lingers, hidden, until the event loop deletes it.
    QPushButton* button(const QString& key) const
    {
        for (QPushButton* found : placed.view()->findChildren<QPushButton*>(key))
            if (found->isVisibleTo(placed.view()))
                return found;
        return nullptr;
    }

    // Every text shown in `root`, labels and elided labels alike.
    static QStringList texts(const QWidget* root)
    {
        QStringList out;
        for (const auto* label : root->findChildren<QLabel*>())
            if (label->isVisibleTo(root) && !label->text().isEmpty())
                out << label->text();
        for (const auto* label : root->findChildren<ElidedLabel*>())
            if (label->isVisibleTo(root) && !label->text().isEmpty())
                out << label->text();
        return out;
    }

    static bool showsText(const QWidget* root, const QString& text)
    {
        for (const QString& shown : texts(root))
            if (shown.contains(text))
                return true;
        return false;
    }

    // Waits for the node agent to have received `count` resolutions and the tiles to settle.
    std::vector<llm::ResolveRunApprovalRequest> waitForResolutions(std::size_t count)
    {
        EXPECT_TRUE(pumpUntil([&] { return runs.resolveApprovalRequests().size() >= count; }));
        return runs.resolveApprovalRequests();
    }

    void pushResolved(const llm::RunApproval& approval, llm::RunApprovalStatus status)
    {
        runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::success(resolvedReply(approval, status)));
    }

    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        const QString target = dir.isEmpty() ? QDir::temp().absoluteFilePath(QStringLiteral("run_approvals_%1.png").arg(name))
                                             : QDir(dir).absoluteFilePath(QStringLiteral("../run_approvals_%1.png").arg(name));
        EXPECT_TRUE(frame.save(target));
    }

    ScopedFakeClock clock;
    FakeRunService runs;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LLMGrpcService service{channels};
    GrpcRunApprovalResolutionGateway grpcGateway{service.approvals()};
    CountingGateway gateway{grpcGateway};
    RecordingConnectorGateway connectors;
    std::optional<CapabilityRoutingScope> scopeNow = sampleScope();
    // The language in force; a test switches it with `container.invalidate(languageProvider)`.
    Language languageNow = brivanta::common::LANGUAGE_ZH_CN;
    ProviderContainer container{{runApprovalResolutionGatewayProvider.overrideWithValue(&gateway),
        connectorGatewayProvider.overrideWithValue(&connectors),
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scopeNow; }),
        languageProvider.overrideWith([this](Ref&) { return std::make_unique<LanguageNotifier>(languageNow); })}};
    Subscription feedbackWatch;
    int refreshes = 0;
    int connectorRefreshes = 0;
    QStringList opened;
    bool openAnswer = true;
    QStringList errors;
    QStringList warnings;
    QStringList successes;
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    QVBoxLayout* column = nullptr;
};

} // namespace tolvane::test
