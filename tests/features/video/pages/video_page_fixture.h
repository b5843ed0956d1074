#pragma once

// The fake node agent with the video and convert services, a scripted picker, a feedback sink
// and a themed place for one video page. Every call is drained before the fixture ends.

#include "core/tool_facades/video_grpc_service.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_video/fake_video_services.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

class VideoPageFixture : public ::testing::Test {
protected:
    VideoPageFixture()
    {
        convert.addTo(server);
        video.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        convert.serveDemo();
        video.serveDemo();
    }
    ~VideoPageFixture() override
    {
        placed.reset();
        drainCalls(server, channels.channel);
    }

    template <class Page>
    Page* place(Page* page, QSize size = QSize(1200, 900))
    {
        placed = std::make_unique<ThemedPlacement>(page, theme);
        page->window()->resize(size);
        QCoreApplication::processEvents();
        return page;
    }
    VideoToolContext context()
    {
        return {feedback, picker, service, [this] { ++backs; }, nullptr};
    }
    QString input(const QString& name = QStringLiteral("clip.mp4"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(1000, 'v'));
        return path;
    }
    // Starts the page's run as its button would and waits for its end; a refused start waits for
    // nothing, as a press of the disabled button does nothing.
    template <class Page>
    void runOnce(Page* page)
    {
        if (page->startRun()) {
            ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        }
    }
    QString message() const { return feedback.state() ? feedback.state()->message : QString(); }
    std::optional<AppFeedbackSeverity> severity() const
    {
        return feedback.state() ? std::optional(feedback.state()->severity) : std::nullopt;
    }

    FakeConvertServices convert;
    FakeVideoServices video;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    VideoGrpcService service{channels};
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<ThemedPlacement> placed;
    int backs = 0;
};

}  // namespace tolvane::test
