// The diarization Debug tab against the scripted worker: a clip read and sent inline as 16 kHz
// mono WAV, the voiceprints compared, a plug-in error shown, a clip above the bound refused
// unread, and a screenshot of the comparison.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/diarization/diarization_debug_tab.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace tolvane {
namespace {

namespace dz = brivanta::client::plugins::diarization;
namespace common = brivanta::client::common;
using test::UnaryReply;

// Drives the diarization Debug tab through a scripted worker, from choosing a clip to the
// comparison labels. Each extraction queues a voiceprint reply, selects a file, clicks the button
// and pumps until the tab is idle. Results are then read from the tab, the shared operation
// provider, the recorded requests and the labels on screen. Changed model replies or a translation
// table must be in place before the tab is opened, because it loads its models then.
dz::ExtractEmbeddingResponse voiceprint(std::vector<float> values, int dimension = 192)
{
    dz::ExtractEmbeddingResponse response;
    for (float v : values) {
        response.add_embedding(v);
    }
    response.set_dimension(dimension);
    response.set_processing_time_ms(35);
    response.set_model_name("ecapa-tdnn");
    return response;
}

class DiarizationDebugTabTest : public test::PluginSettingsFixture {
protected:
    DiarizationDebugTabTest()
    {
        dz::GetDiarizationModelsResponse models;
        auto* model = models.add_models();
        model->mutable_definition()->set_display_name("ECAPA-TDNN");
        model->mutable_definition()->set_description("说话人声纹");
        model->mutable_definition()->set_parameter_size_label("20M");
        model->mutable_definition()->set_recommended(true);
        model->set_embedding_dimension(192);
        agent.workers.diarization.GetModelsReplies.setFallback(UnaryReply<dz::GetDiarizationModelsResponse>::success(models));
        clip = dir.filePath("meeting.mp3");
        // Only the bytes matter, not real audio. The file is flushed and closed when this local
        // goes out of scope, before any test reads it.
        QFile file(clip);
        file.open(QIODevice::WriteOnly);
        file.write("ID3-audio");
    }

    // Builds the tab, gives it a window size and waits for the model list. Call it after any
    // change to the model replies.
    DiarizationDebugTab& open()
    {
        auto* view = new DiarizationDebugTab(*container);
        placed = std::make_unique<test::ThemedPlacement>(view, theme);
        placed->view()->window()->resize(760, 1300);
        tab = view;
        // EXPECT and not ASSERT, as the fatal form returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(test::pumpUntil([this] { return !tab->isBusy(); }));
        return *tab;
    }

    // Runs one whole extraction. The same clip is read each time and only the shown name differs,
    // so the outcome depends on the reply given here.
    void extract(DiarizationDebugTab& debug, const QString& name, dz::ExtractEmbeddingResponse reply)
    {
        // Queued before the click, so the request finds this reply waiting.
        agent.workers.diarization.ExtractEmbeddingReplies.push(UnaryReply<dz::ExtractEmbeddingResponse>::success(reply));
        debug.selectFile(clip, name);
        debug.extractButton()->click();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    }

    // Reads the verdicts from the labels on screen, one per pair, so the list is empty until there
    // are two voiceprints.
    QStringList similarities() const
    {
        QStringList found;
        for (auto* label : placed->view()->findChildren<QLabel*>("embedding_pair_similarity")) {
            found << label->text();
        }
        return found;
    }

    // Takes the view down first, while the theme, the temporary directory and the base fixture's
    // container and worker still exist.
    ~DiarizationDebugTabTest() override { placed.reset(); }

    QTemporaryDir dir;
    QString clip;
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
    // Does not own the tab; valid only while the placement lives.
    DiarizationDebugTab* tab = nullptr;
};

TEST_F(DiarizationDebugTabTest, ExtractsVoiceprintsAndComparesThem)
{
    DiarizationDebugTab& debug = open();
    ASSERT_EQ(debug.models().size(), 1u);
    auto& operations = container->read(diarizationOperationProvider);
    // No file is chosen yet, so this must end in the operation's error text.
    debug.extractEmbedding();
    EXPECT_EQ(operations.state().error, QString("请先选择音频文件"));

    extract(debug, "meeting.mp3", voiceprint({0.6f, 0.8f}));
    const auto sent = agent.workers.diarization.ExtractEmbeddingRequests.last();
    EXPECT_EQ(sent->audio_data(), "ID3-audio");
    EXPECT_EQ(sent->sample_rate_hz(), 16000);
    EXPECT_EQ(sent->channels(), 1);
    EXPECT_EQ(sent->audio_format(), dz::AUDIO_FORMAT_WAV);
    EXPECT_TRUE(sent->file_path().empty());
    // The 192 is the dimension the worker reported, not the number of values, as this reply
    // carries just two.
    EXPECT_EQ(operations.state().message, QString("声纹提取完成 (192维, 35ms)"));
    // A single voiceprint has nothing to be compared with.
    EXPECT_TRUE(similarities().isEmpty());

    // The same vector again: 0.6 * 0.6 + 0.8 * 0.8 = 1 with both lengths 1, so the only pair
    // scores 1.0000.
    extract(debug, "meeting.mp3", voiceprint({0.6f, 0.8f}));
    EXPECT_EQ(similarities(), QStringList({"相似度: 1.0000 (可能同一人)"}));

    // A plug-in error keeps the voiceprints.
    dz::ExtractEmbeddingResponse failed;
    // The call itself succeeds and the error travels inside the response, so checking the call's
    // status alone would miss it.
    failed.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    extract(debug, "noise.wav", failed);
    ASSERT_TRUE(debug.error());
    EXPECT_EQ(debug.embeddings().size(), 2u);
    // Two kept voiceprints still make one pair.
    EXPECT_EQ(similarities().size(), 1);

    emit manager.channelStream(common::WORKER_TYPE_DIARIZATION)->channelChanged(nullptr);
    debug.extractEmbedding();
    // Read without pumping: with the channel gone, the refusal is immediate.
    EXPECT_EQ(operations.state().error, QString("Plugin disconnected"));
}

TEST_F(DiarizationDebugTabTest, AModelListReplyThatCarriesAnErrorIsNotReadAsAList)
{
    // The worker's error has no public text: it still says the list is not to be trusted.
    dz::GetDiarizationModelsResponse failed;
    // The reply holds a model as well as an error, so an empty list proves that the error wins and
    // not that there was nothing to show.
    failed.add_models()->mutable_definition()->set_display_name("ECAPA-TDNN");
    failed.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.workers.diarization.GetModelsReplies.setFallback(UnaryReply<dz::GetDiarizationModelsResponse>::success(failed));
    EXPECT_TRUE(open().models().empty());
}

TEST_F(DiarizationDebugTabTest, AClipAboveTheBoundIsRefusedUnreadAndNothingIsSent)
{
    // Sparse: a film picked as a speaker clip, without its disk. Read whole it would sit in
    // memory twice over, as the file and as the request.
    const QString film = dir.filePath("film.wav");
    QFile file(film);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3 << 30 bytes is 3 GiB, the 3072 MB named in the message below. The cast comes first because
    // the shift would overflow a 32-bit int.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    file.close();
    DiarizationDebugTab& debug = open();
    debug.selectFile(film, "film.wav");
    debug.extractButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isBusy(); }));
    EXPECT_EQ(debug.error(), QString("film.wav 文件过大（3072 MB），最大支持 256 MB"));
    EXPECT_EQ(agent.workers.diarization.ExtractEmbeddingRequests.size(), 0u);
    EXPECT_TRUE(debug.embeddings().empty());
}

TEST_F(DiarizationDebugTabTest, ComparisonScreenshot)
{
    DiarizationDebugTab& debug = open();
    // The first two vectors point almost the same way, with a cosine of about 0.9995, while the
    // third is at about -0.17 to the first. The picture therefore holds a match and a mismatch.
    extract(debug, "speaker_a_1.wav", voiceprint({0.6f, 0.8f, 0.1f, -0.2f, 0.4f}));
    extract(debug, "speaker_a_2.wav", voiceprint({0.58f, 0.79f, 0.12f, -0.18f, 0.41f}));
    extract(debug, "speaker_b.wav", voiceprint({-0.5f, 0.2f, 0.7f, 0.3f, -0.1f}));
    // Three voiceprints give 3 * 2 / 2 = 3 pairs.
    EXPECT_EQ(similarities().size(), 3);
    // Lets pending layout and paint events run before the frame is captured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("plugin_diarization_comparison_zh.png")));
}

// In English the extraction result and the comparison read in English, the similarity verdicts too.
TEST_F(DiarizationDebugTabTest, InEnglishTheResultAndComparisonShowNoChineseText)
{
    // Set before the tab is built, so its first texts already come from the English table.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        // Clears the table even when a fatal assertion leaves the test early.
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    DiarizationDebugTab& debug = open();
    extract(debug, "speaker_a_1.wav", voiceprint({0.6f, 0.8f, 0.1f, -0.2f, 0.4f}));
    extract(debug, "speaker_a_2.wav", voiceprint({0.58f, 0.79f, 0.12f, -0.18f, 0.41f}));
    extract(debug, "speaker_b.wav", voiceprint({-0.5f, 0.2f, 0.7f, 0.3f, -0.1f}));
    ASSERT_EQ(similarities().size(), 3);
    EXPECT_EQ(container->read(diarizationOperationProvider).state().message, QString("Voiceprint extracted (192 dims, 35 ms)"));
    QCoreApplication::processEvents();
    QStringList chinese = test::chineseTextsShown(placed->view());
    // removeAll() drops only entries equal to the whole string, so a change to the description,
    // dimension or size label in the fixture has to be repeated here.
    chinese.removeAll(QStringLiteral("说话人声纹 · 192 dims · 20M"));  // the model's own description
    EXPECT_EQ(chinese.join(" | ").toStdString(), "");
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("plugin_diarization_comparison_en.png")));
}

} // namespace
} // namespace tolvane
