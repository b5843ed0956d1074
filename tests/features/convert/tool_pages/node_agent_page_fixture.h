#pragma once

// The fake node agent, both convert services, a scripted picker and a themed place for the
// single-file node-agent convert pages. The fixture drains every call before it ends.

#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "core/tool_facades/video_grpc_service.h"
#include "core/tool_pages/one_file_tool_page.h"

#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

inline void writeBytes(const QString& path, const QByteArray& bytes = "xyz")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A failed reply carrying an error record, and the record's safe public text.
template <class Response>
Response failedReply(brivanta::client::common::ErrorCode code, const char* detail)
{
    Response response;
    response.set_success(false);
    response.mutable_error()->set_code(code);
    response.mutable_error()->set_message(detail);
    return response;
}

// A press of the start button, waited for to the run's end; a refused start ends at once.
inline void convertToEnd(OneFileToolPage* page)
{
    if (page->startRun()) {
        EXPECT_TRUE(tolvane::testing::runToEnd(page->run()));
    }
}

class NodeAgentPageFixture : public ::testing::Test {
protected:
    NodeAgentPageFixture()
    {
        convert.addTo(server);
        server.start();
        channels.channel = channelTo(server);
        convert.serveDemo();
    }
    ~NodeAgentPageFixture() override
    {
        placed.reset();
        drainCalls(server, channels.channel);
    }

    template <class Page>
    Page* place(Page* page)
    {
        placed = std::make_unique<ThemedPlacement>(page, theme);
        return page;
    }
    QString feedbackMessage() const { return feedback.state() ? feedback.state()->message : QString(); }
    static bool succeeded(const OneFileToolPage* page) { return page->run().status().phase == ToolRunPhase::done; }

    FakeConvertServices convert;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    VideoGrpcService video{channels};
    ConvertAdvancedGrpcService advanced{channels};
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<ThemedPlacement> placed;
};

}  // namespace tolvane::test
