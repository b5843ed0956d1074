#include "core/client_update/update_progress_decoder.h"
#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tolvane {
namespace {

QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.message();
    } catch (const nlohmann::json::exception&) {
        return QStringLiteral("json");
    }
    return {};
}

TEST(UpdateProgressParse, ReadsUpdaterStagesAndRefusesMalformedLines)
{
    struct Case {
        const char* line;
        const char* failure;  // empty: accepted
    };
    const Case cases[] = {
        {R"(UPDATER_PROGRESS_V1 {"stage":"verifying","received":0,"total":0})", ""},
        {R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":5,"total":5})", ""},
        {R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":10,"total":5})", "更新进度字节数无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":-1,"total":5})", "更新进度字节数无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":1.0,"total":5})", "更新进度字节数无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":1})", "更新进度字节数无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":"stopping","received":0,"total":0})", "更新进度阶段无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":"Installing","received":0,"total":0})", "更新进度阶段无效"},
        {R"(UPDATER_PROGRESS_V1 ["checking"])", "更新进度格式无效"},
        {R"(UPDATER_PROGRESS_V1 {"stage":)", "json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(failureOf([&] { UpdateProgress::parse(QString::fromUtf8(c.line)); }), QString::fromUtf8(c.failure));
    }
    EXPECT_EQ(UpdateProgress::parse(QStringLiteral(R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":3,"total":9})")),
              (UpdateProgress{UpdateStage::downloading, 3, 9}));
    // Without the blank the line is diagnostic output, not a broken progress line.
    EXPECT_EQ(UpdateProgress::parse(QStringLiteral(R"(UPDATER_PROGRESS_V1{"stage":"x"})")), std::nullopt);
}

TEST(UpdateProgressDecoder, SplitsChunksIntoLinesAndKeepsAnUnfinishedLine)
{
    QList<UpdateProgress> seen;
    UpdateProgressDecoder decoder([&](const UpdateProgress& progress) { seen << progress; });
    decoder.add("warming up\nUPDATER_PROGRESS_V1 {\"stage\":\"downl");
    decoder.add("oading\",\"received\":1,\"total\":2}\nUPDATER_PROGRESS_V1 {\"stage\":\"installing\",\"received\":0,\"total\":0}");
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], (UpdateProgress{UpdateStage::downloading, 1, 2}));
}

TEST(UpdateProgressDecoder, BoundsLineLengthAndDiagnosticOutput)
{
    UpdateProgressDecoder lines([](const UpdateProgress&) {});
    EXPECT_NO_THROW(lines.add(QByteArray(4096, 'a')));
    EXPECT_EQ(failureOf([&] { lines.add("a"); }), QStringLiteral("更新器进度消息超长"));

    // 16 lines of 4095 bytes plus newline make exactly 65536 bytes.
    UpdateProgressDecoder diagnostics([](const UpdateProgress&) {});
    for (int i = 0; i < 16; ++i) {
        diagnostics.add(QByteArray(4095, 'd') + '\n');
    }
    EXPECT_EQ(failureOf([&] { diagnostics.add("\n"); }), QStringLiteral("更新器诊断输出超长"));
}

TEST(UpdateProgressDecoder, PassesCallbackErrorsOn)
{
    UpdateProgressDecoder decoder([](const UpdateProgress&) { throw StateError(QStringLiteral("stop")); });
    EXPECT_EQ(failureOf([&] { decoder.add("UPDATER_PROGRESS_V1 {\"stage\":\"checking\",\"received\":0,\"total\":0}\n"); }),
              QStringLiteral("stop"));
}

}  // namespace
}  // namespace tolvane
