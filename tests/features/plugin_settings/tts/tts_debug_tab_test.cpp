// The speech synthesis Debug tab against the scripted worker: three items streamed out of order
// into a folder, played with a fake player; a mid-stream error; and the refusals before a call.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

#include "features/plugin_settings/tts/synthesis_result_card.h"
#include "features/plugin_settings/tts/tts_debug_tab.h"

#include "core/workspace/tts_save_directory_provider.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <deque>

namespace tolvane {
namespace {

namespace tts = brivanta::client::plugins::tts;
namespace common = brivanta::client::common;
using test::StreamScript;
using test::UnaryReply;

// Drives a real TTSDebugTab whose worker replies are queued beforehand and whose files land in a
// temporary folder. A test first queues the catalogue with scriptCatalogue, then calls open, which
// shows the tab and waits for loading to end, and then starts a synthesis that consumes the next
// queued stream. Playback goes to FakePlayer, which plays nothing and reports states through the
// handler it was given. The fixture keeps raw pointers to the players and a separate list of
// release flags, because a player does not outlive its release.
class FakePlayer final : public AudioPlayer {
public:
    void setStateHandler(std::function<void(AudioPlayerState)> handler) override { handler_ = std::move(handler); }
    void play(const QString& path) override
    {
        played = path;
        tell(AudioPlayerState::playing);
    }
    void stop() override { tell(AudioPlayerState::stopped); }
    void release() override
    {
        released = true;
        // Dropped before onRelease runs, so a state told from inside that callback reaches nobody.
        handler_ = nullptr;
        if (onRelease) {
            onRelease();
        }
    }
    // Stands in for the audio backend: play and stop report through it, and tests call it directly
    // for states such as completed. Without a handler it does nothing.
    void tell(AudioPlayerState state)
    {
        if (handler_) {
            handler_(state);
        }
    }

    QString played;
    bool released = false;
    std::function<void()> onRelease;

private:
    std::function<void(AudioPlayerState)> handler_;
};

tts::TTSModelInfo model(const char* id, tts::TTSModelType type)
{
    tts::TTSModelInfo info;
    info.mutable_definition()->set_model_id(id);
    info.set_model_type(type);
    return info;
}

// The default total of 3 matches the three-item synthesis; the chunks of the error test carry it
// as well.
tts::SynthesizeResponse chunk(int item, const std::string& bytes, int total = 3)
{
    tts::SynthesizeResponse response;
    response.set_item_index(item);
    response.set_audio_data(bytes);
    response.set_total_items(total);
    return response;
}

class TTSDebugTabTest : public test::PluginSettingsFixture {
protected:
    TTSDebugTabTest()
    {
        // Ownership goes to the caller and only a raw pointer stays in players. Once a player may
        // have been released, read its flag in releases instead of following the pointer.
        playerFactory = [this] {
            auto player = std::make_unique<FakePlayer>();
            players.push_back(player.get());
            // Kept here: a released player is freed by the card at once.
            releases.push_back(false);
            // The index is taken after the push, so the first player gets 0. Capturing a position
            // instead of the player keeps the flag readable after the player is gone.
            player->onRelease = [this, index = releases.size() - 1] { releases[index] = true; };
            return std::unique_ptr<AudioPlayer>(std::move(player));
        };
        // Only the parent folder exists at this point, so written() gives an empty list until a
        // synthesis creates "speech" and its files.
        container->read(ttsSaveDirectoryProvider).setState(folder.filePath("speech"));
    }

    // Each reply is pushed once and so serves one load; a test that opened a second tab would have
    // to queue the catalogue again.
    void scriptCatalogue(std::vector<tts::TTSModelInfo> models)
    {
        tts::GetModelsResponse reply;
        for (auto& m : models) {
            *reply.add_models() = m;
        }
        agent.workers.tts.GetModelsReplies.push(UnaryReply<tts::GetModelsResponse>::success(reply));
        tts::GetVoicesResponse voices;
        // "mei" has no native language and "ryan" has an English one, which decides the speaker
        // each starting item gets.
        voices.add_voices()->set_voice_id("mei");
        auto* ryan = voices.add_voices();
        ryan->set_voice_id("ryan");
        ryan->set_native_language("en-US");
        agent.workers.tts.GetVoicesReplies.push(UnaryReply<tts::GetVoicesResponse>::success(voices));
        tts::GetSupportedLanguagesResponse languages;
        languages.add_languages()->set_language_code("zh-CN");
        languages.add_languages()->set_language_code("en-US");
        agent.workers.tts.GetSupportedLanguagesReplies.push(
            UnaryReply<tts::GetSupportedLanguagesResponse>::success(languages));
    }

    TTSDebugTab& open()
    {
        tab = std::make_unique<TTSDebugTab>(*container);
        tab->setAttribute(Qt::WA_DontShowOnScreen);
        tab->resize(720, 900);
        tab->show();
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(test::pumpUntil([this] { return !tab->isLoading(); }));
        return *tab;
    }

    QStringList written() const
    {
        // Sorting by name puts the files in item order, because they differ only in the index at
        // the end.
        return QDir(folder.filePath("speech")).entryList(QDir::Files, QDir::Name);
    }

    // The tab goes while releases and the container are still alive: closing it can release a
    // player, whose onRelease writes into releases.
    ~TTSDebugTabTest() override { tab.reset(); }

    QTemporaryDir folder;
    std::vector<FakePlayer*> players;
    // Whether each player (by its place in `players`) was released.
    std::deque<bool> releases;
    std::unique_ptr<TTSDebugTab> tab;
};

TEST_F(TTSDebugTabTest, SynthesisesThreeItemsIntoFilesAndPlaysTheFirst)
{
    // The base model is filtered out, which leaves "cv" as the single choice, selected without a
    // click.
    scriptCatalogue({model("base", tts::TTS_MODEL_TYPE_BASE), model("cv", tts::TTS_MODEL_TYPE_CUSTOM_VOICE)});
    agent.workers.tts.SynthesizeScripts.push(StreamScript<tts::SynthesizeResponse>()
            .message(chunk(2, "cc"))
            .message(chunk(0, "a0"))
            .message(chunk(1, "b"))
            .message(chunk(0, "a1"))
            .end());
    TTSDebugTab& debug = open();
    ASSERT_EQ(debug.models().size(), 1u);
    ASSERT_TRUE(debug.selectedModel());
    EXPECT_EQ(debug.selectedModel()->definition().model_id(), "cv");
    // Two items are there from the start, so this one becomes index 2.
    debug.batches().customVoice.push_back({QStringLiteral("third")});

    debug.startButton()->click();
    // Checked before the event loop runs again: the button must be disabled within the click
    // itself, or a second click could start another synthesis.
    EXPECT_FALSE(debug.startButton()->isEnabled());
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isSynthesizing(); }));
    ASSERT_FALSE(debug.error()) << debug.error()->toStdString();

    const QStringList files = written();
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].startsWith("tts_debug_") && files[0].endsWith("_0.wav")) << files[0].toStdString();
    EXPECT_TRUE(files[2].endsWith("_2.wav"));
    ASSERT_TRUE(debug.outputPath());
    // The path is that of item 0, although item 2 arrived first.
    EXPECT_EQ(*debug.outputPath(), QDir(folder.filePath("speech")).filePath(files[0]));
    // "a0" and "a1" make 4 bytes, "b" 1 and "cc" 2, together 7.
    EXPECT_EQ(debug.outputSize(), 7);
    EXPECT_TRUE(container->read(ttsOperationProvider).state().message);

    const auto request = agent.workers.tts.SynthesizeRequests.last();
    ASSERT_TRUE(request->has_custom_voice());
    ASSERT_EQ(request->custom_voice().items_size(), 3);
    EXPECT_EQ(request->custom_voice().items(0).language(), "zh-CN");
    EXPECT_EQ(request->custom_voice().items(0).speaker(), "mei");
    // The second item takes the English language, and with it the voice whose native language is
    // English.
    EXPECT_EQ(request->custom_voice().items(1).language(), "en-US");
    EXPECT_EQ(request->custom_voice().items(1).speaker(), "ryan");
    EXPECT_EQ(request->custom_voice().items(2).text(), "third");

    SynthesisResultCard* card = debug.resultCard();
    ASSERT_TRUE(card);
    card->playButton()->click();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->played, *debug.outputPath());
    EXPECT_TRUE(card->isPlaying());
    players[0]->tell(AudioPlayerState::completed);
    EXPECT_FALSE(card->isPlaying());
    // Played again from the start with a new player; the old one is released.
    card->playButton()->click();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_TRUE(releases[0]);
    card->playButton()->click();  // now the stop button
    EXPECT_FALSE(card->isPlaying());
    bool released = false;
    // With the handler cleared, states told by this player no longer reach the card, and only the
    // release is observed.
    players[1]->setStateHandler({});
    // Closing the tab releases the card's player (checked before the player is freed).
    auto* last = players[1];
    // Replaces the fixture's callback, so releases[1] stays false and the local flag, which
    // outlives the tab, records the release.
    last->onRelease = [&released] { released = true; };
    tab.reset();
    EXPECT_TRUE(released);
}

TEST_F(TTSDebugTabTest, AnErrorInTheStreamEndsTheSynthesisWithoutFiles)
{
    scriptCatalogue({model("cv", tts::TTS_MODEL_TYPE_VOICE_DESIGN)});
    tts::SynthesizeResponse failed;
    // The code says success on purpose: the presence of the error record ends the stream, not its
    // value.
    failed.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    agent.workers.tts.SynthesizeScripts.push(
        StreamScript<tts::SynthesizeResponse>().message(chunk(0, "a")).message(failed).message(chunk(1, "b")).end());
    TTSDebugTab& debug = open();
    debug.performSynthesis();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isSynthesizing(); }));
    ASSERT_TRUE(debug.error());
    EXPECT_FALSE(debug.error()->isEmpty());
    EXPECT_FALSE(debug.outputPath());
    // Item 0 had already delivered audio, yet nothing is written, so files appear only after a
    // stream that ends without an error.
    EXPECT_TRUE(written().isEmpty());
    // The request form follows the model type, not the id, which is "cv" here.
    EXPECT_TRUE(agent.workers.tts.SynthesizeRequests.last()->has_voice_design());

    // An empty stream: no audio.
    agent.workers.tts.SynthesizeScripts.push(StreamScript<tts::SynthesizeResponse>().end());
    debug.performSynthesis();
    ASSERT_TRUE(test::pumpUntil([&] { return !debug.isSynthesizing(); }));
    EXPECT_EQ(debug.error(), QString("plugin_manager.tts.no_audio_data"));
}

TEST_F(TTSDebugTabTest, StartingNeedsAModelAndARunningWorker)
{
    scriptCatalogue({model("base", tts::TTS_MODEL_TYPE_BASE)});
    TTSDebugTab& debug = open();
    EXPECT_TRUE(debug.models().empty());
    auto& operations = container->read(ttsOperationProvider);
    debug.performSynthesis();
    EXPECT_EQ(operations.state().error, QString("plugin_manager.tts.select_model_first"));

    // This model is not in the loaded list; selecting it directly passes the first check, so the
    // next refusal can only come from the lost channel.
    debug.selectModel(model("design", tts::TTS_MODEL_TYPE_VOICE_DESIGN));
    emit manager.channelStream(common::WORKER_TYPE_TTS)->channelChanged(nullptr);
    debug.performSynthesis();
    EXPECT_EQ(operations.state().error, QString("plugin_manager.plugin_disconnected"));
    // Covers both attempts: each refusal came before a request was sent.
    EXPECT_EQ(agent.workers.tts.SynthesizeRequests.size(), 0u);
}

} // namespace
} // namespace tolvane
