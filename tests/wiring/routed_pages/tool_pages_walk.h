#pragma once

// The walks of every tool page: the fake node agent as a process, and the fixture that finds each
// tool the way a user does (a card of a tool route's catalogue), gives it its inputs (answered by
// SampleInputs) and waits for the work a press started.

#include "sample_inputs.h"
#include "tool_catalogues.h"

#include "core/connection/health/health_service_client.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/call_state.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "core/update/component_paths.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace tolvane::test {

// The fake node agent as the app meets it: its process serving under a home of the test, its
// management command where the installed node agent would be, and the app's connector connected.
struct AgentConnection {
    AgentConnection()
    {
        qputenv("BRIVANTA_HOME", home.path().toUtf8());
        // The walk abandons a run on every tool page: the fake writes stand-in media for them
        // rather than converting for real, which went on taking the machine after the pages left
        // and held the next pages' calls past the wait.
        qputenv("FAKE_NODE_AGENT_MEDIA", "stand-in");
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
        const QString installed = ComponentPaths::current().nodeAgentPath();
        QDir().mkpath(QFileInfo(installed).absolutePath());
        linked = QFile::link(FakeNodeAgentProcess::executablePath(), installed);
        started = agent.start();
        if (started) {
            tolvane::testing::waitForTask(NodeAgentConnector::instance().initialize());
        }
    }
    ~AgentConnection()
    {
        agent.stop();
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
        qunsetenv("FAKE_NODE_AGENT_MEDIA");
    }

    QTemporaryDir home;
    FakeNodeAgentProcess agent{home.path()};
    bool linked = false;
    bool started = false;
};

// Made before the app's scope, which takes them.
struct ToolInputs {
    std::shared_ptr<SampleInputs> inputs = std::make_shared<SampleInputs>();
};

class ToolPagesWalk : public AgentConnection, public ToolInputs, public ToolCatalogues {
protected:
    explicit ToolPagesWalk(Language language = Language::LANGUAGE_ZH_CN)
        : ToolCatalogues({filePickerProvider.overrideWithValue(std::shared_ptr<FilePicker>(inputs)),
                          textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(inputs))},
                         language)
    {
    }

    // What is under way: busy workers and the calls open to the node agent (the app's streams
    // among them, which stay open), each call held so that one opened later is told from it.
    struct Work {
        int workers = 0;
        std::vector<std::weak_ptr<LiveCall>> calls;

        bool holds(const std::shared_ptr<LiveCall>& call) const
        {
            // By the call's own record: an ended call's address may be taken by a new one, its
            // record not while it is held here.
            return std::any_of(calls.begin(), calls.end(), [&call](const std::weak_ptr<LiveCall>& held) {
                return !held.owner_before(call) && !call.owner_before(held);
            });
        }
        // The methods of the calls open in `now` that were not open here, leaving out the app's
        // own background calls.
        QStringList openedSince(const Work& now) const
        {
            QStringList methods;
            for (const std::weak_ptr<LiveCall>& weak : now.calls) {
                const std::shared_ptr<LiveCall> call = weak.lock();
                if (!call || holds(call)) {
                    continue;
                }
                const auto* state = dynamic_cast<const CallState*>(call.get());
                const QString method = state ? QString::fromStdString(state->info().method) : QStringLiteral("?");
                if (!isAppsOwnCall(method)) {
                    methods.append(method);
                }
            }
            return methods;
        }
    };
    // The calls the app makes on its own whatever page is shown: the support inbox refreshes its
    // badge (both roles) as the routes change, and the connector pings the node agent on its
    // heartbeat. They are no run's, and under the sanitizers one of them is in flight for long
    // stretches, so that some call of theirs is open at almost every look.
    static bool isAppsOwnCall(const QString& method)
    {
        return method.endsWith(QLatin1String("/ListSupportCases"))
            || method == QLatin1String(HealthServiceClient::kPingMethod);
    }
    static Work work()
    {
        const std::shared_ptr<GrpcChannel> channel = NodeAgentConnector::instance().currentChannel();
        Work now{.workers = QThreadPool::globalInstance()->activeThreadCount()};
        if (channel) {
            for (const std::shared_ptr<LiveCall>& call : channel->calls().open()) {
                now.calls.push_back(call);
            }
        }
        return now;
    }
    // Runs the loop until no more workers are busy than `before` and no call opened since is
    // open; `tapped` names the tap in a failure. The limit tells a run that never ends, not a
    // pace: a file-writing run on a loaded machine (a parallel build, the sanitizers) took over
    // 20 s once.
    void settleBackTo(const Work& before, const QString& tapped)
    {
        const bool ended = pumpUntil(
            [&before] {
                const Work now = work();
                return now.workers <= before.workers && before.openedSince(now).isEmpty();
            },
            std::chrono::seconds(120));
        const Work left = work();
        EXPECT_TRUE(ended) << "a run did not end after " << tapped.toStdString() << ": busy workers "
                           << before.workers << " → " << left.workers << ", calls still open: "
                           << before.openedSince(left).join(QStringLiteral(", ")).toStdString();
        settle();
    }
    static QString pressedOn(const QString& tool, const QWidget* button)
    {
        return tool + QStringLiteral(" › ") + QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ')
            + button->objectName();
    }

    // Types into the empty fields and taps what asks for files or folders, so the run has input.
    void giveInputs(QWidget* tool)
    {
        // The texts a run works on (lines to encode, text to count), typed where a field is empty.
        QList<QPointer<QWidget>> fields;
        for (QWidget* field : shownOf(tool, [](QWidget* w) {
                 if (auto* line = qobject_cast<QLineEdit*>(w)) {
                     return !line->isReadOnly() && line->text().isEmpty();
                 }
                 auto* text = qobject_cast<QPlainTextEdit*>(w);
                 return text && !text->isReadOnly() && text->toPlainText().isEmpty();
             })) {
            fields.append(field);
        }
        for (const QPointer<QWidget>& field : fields) {
            if (field && isShownAndEnabled(field)) {
                QTest::keyClicks(field, QStringLiteral("https://tolvane.test/a1"));
            }
        }
        settle();
        QList<QPointer<QWidget>> taps;
        for (QWidget* widget : shownOf(tool, asksForInput)) {
            taps.append(widget);
        }
        for (const QPointer<QWidget>& widget : taps) {
            if (widget.isNull() || !isShownAndEnabled(widget)) {
                continue;
            }
            const Work before = work();
            const QString tapped = pressedOn(router().location(), widget);
            tap(widget);
            closeOpenDialogs();
            settleBackTo(before, tapped);
        }
    }

    QList<QUrl> sampleLinks() const
    {
        QList<QUrl> links;
        for (const QString& sample : inputs->samples) {
            links.append(QUrl::fromLocalFile(sample));
        }
        return links;
    }

};

}  // namespace tolvane::test