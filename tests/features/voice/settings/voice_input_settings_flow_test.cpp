// The work behind the voice input settings, without the dialog: what turning the assistant on
// checks first, what turning it off ends first, and a save's steps, busy state and wake switch.

#include "features/voice/state/settings/voice_input_settings_flow.h"

#include "tests/features/voice/settings/fake_activation.h"

#include "core/async/guarded_launch.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// Suspends until the test calls `resume`.
struct Held {
    std::function<void()>* resume;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const { *resume = [waiting] { waiting.resume(); }; }
    void await_resume() const noexcept {}
};

struct FlowRig {
    explicit FlowRig(bool asrInstalled = true, bool kwsInstalled = true)
    {
        SpeechInputDependencies deps;
        deps.currentScope = [] { return std::optional<CapabilityRoutingScope>(); };
        deps.currentProjectKey = [] { return QString(); };
        deps.closeVoiceSession = [this]() -> QCoro::Task<void> {
            steps.push_back("speech input stopped");
            co_return;
        };
        deps.asrCapabilities = [this]() -> QCoro::Task<sp::GetASRCapabilitiesResponse> {
            sp::GetASRCapabilitiesResponse answer = asr;
            co_return answer;
        };
        deps.kwsCapabilities = [this]() -> QCoro::Task<sp::GetKWSCapabilitiesResponse> {
            sp::GetKWSCapabilitiesResponse answer = kws;
            co_return answer;
        };
        deps.validateWakeWord = [this](std::string, QString phrase) -> QCoro::Task<sp::ValidateWakeWordResponse> {
            phrases.push_back(phrase);
            if (holdValidation) {
                co_await Held{&resumeValidation};
            }
            sp::ValidateWakeWordResponse answer = validation;
            co_return answer;
        };
        auto* model = asr.add_models();
        model->set_model_id("asr-zh");
        model->set_display_name("zh");
        model->set_installed(asrInstalled);
        model->set_supports_streaming(true);
        auto* wake = kws.add_models();
        wake->set_model_id("kws-zh");
        wake->set_installed(kwsInstalled);
        validation.set_status(sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
        validation.set_normalized_phrase("你好托凡");
        speech = std::make_shared<SpeechInputController>(std::move(deps));
        testing::waitForTask(speech->initialize());
    }

    std::unique_ptr<VoiceInputSettingsFlow> flow(std::function<QCoro::Task<void>()> stopSpeechOutput = {})
    {
        VoiceInputSettingsSeams seams{activation,
            [this]() -> QCoro::Task<bool> {
                const bool available = speechOutput;
                co_return available;
            },
            stopSpeechOutput ? stopSpeechOutput : [this]() -> QCoro::Task<void> {
                steps.push_back("read-out stopped");
                co_return;
            },
            nullptr};
        return std::make_unique<VoiceInputSettingsFlow>(speech, std::move(seams), nullptr);
    }

    sp::GetASRCapabilitiesResponse asr;
    sp::GetKWSCapabilitiesResponse kws;
    sp::ValidateWakeWordResponse validation;
    bool speechOutput = true;
    bool holdValidation = false;
    std::function<void()> resumeValidation;
    std::vector<QString> phrases;
    std::vector<std::string> steps;
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<SpeechInputController> speech;
};

// Turning the assistant on asks for the streaming ASR, the wake-word model and the read-out, in
// that order, and says the first one missing; only with all three is the activation written.
TEST(VoiceInputSettingsFlowTest, TurningTheAssistantOnChecksWhatItNeedsFirst)
{
    struct Case {
        const char* name;
        bool asr;
        bool kws;
        bool readOut;
        const char* message;  // none: turned on
    };
    const Case cases[] = {
        {"all there", true, true, true, nullptr},
        {"no ASR model", false, true, true, "请先安装可用的实时识别模型"},
        {"no wake-word model", true, false, true, "请先安装可用的唤醒词模型"},
        {"no read-out", true, true, false, "请先安装本机文字转语音模型"},
        {"nothing", false, false, false, "请先安装可用的实时识别模型"},
    };
    for (const Case& c : cases) {
        FlowRig rig(c.asr, c.kws);
        rig.speechOutput = c.readOut;
        rig.activation->view.enabled = false;
        auto flow = rig.flow();
        testing::waitForTask(flow->setAssistantEnabled(true));
        EXPECT_EQ(flow->state().message, c.message ? std::optional(QString::fromUtf8(c.message)) : std::nullopt) << c.name;
        EXPECT_EQ(rig.activation->enabledWrites, c.message ? std::vector<bool>{} : std::vector<bool>{true}) << c.name;
    }
}

// Turning it off ends the read-out and the speech input before the activation is written; a flow
// gone while the read-out ends writes nothing and asks nothing more.
TEST(VoiceInputSettingsFlowTest, TurningTheAssistantOffEndsTheReadOutAndTheSpeechInputFirst)
{
    FlowRig rig;
    auto flow = rig.flow();
    testing::waitForTask(flow->setAssistantEnabled(false));
    EXPECT_EQ(rig.activation->enabledWrites, std::vector<bool>{false});
    ASSERT_FALSE(rig.steps.empty());
    EXPECT_EQ(rig.steps.front(), "read-out stopped");

    FlowRig gone;
    std::function<void()> finishStop;
    auto held = gone.flow([&finishStop]() -> QCoro::Task<void> { co_await Held{&finishStop}; });
    auto turning = held->setAssistantEnabled(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(finishStop) << "the read-out's stop was not asked for";
    held.reset();
    finishStop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.activation->enabledWrites.empty());
    EXPECT_TRUE(gone.activation->view.enabled);
}

// A save is busy until its phrase is judged; the account's setting changed meanwhile does not move
// the draft's wake switch, which is written as it stands when the phrase is accepted; a change
// from elsewhere after the save moves it.
TEST(VoiceInputSettingsFlowTest, ASaveIsBusyUntilJudgedAndWritesTheSwitchAsItStands)
{
    FlowRig rig;
    rig.holdValidation = true;
    auto flow = rig.flow();
    flow->setPhrase(QStringLiteral(" 你好 托凡 "));
    flow->setWakeEnabled(true);
    std::optional<bool> saved;
    launchGuarded([&]() -> QCoro::Task<void> {
        auto saving = flow->save();
        saved = co_await std::move(saving);
    });
    ASSERT_TRUE(pumpUntil([&] { return bool(rig.resumeValidation); }));
    EXPECT_TRUE(flow->state().saving);
    EXPECT_EQ(rig.phrases, std::vector<QString>{QStringLiteral("你好 托凡")}) << "the draft's phrase, trimmed";
    rig.activation->changeElsewhere(false);
    EXPECT_TRUE(flow->state().wakeEnabled) << "a save under way keeps the draft's switch";
    flow->setWakeEnabled(false);
    rig.resumeValidation();
    ASSERT_TRUE(pumpUntil([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    EXPECT_FALSE(flow->state().saving);
    EXPECT_EQ(flow->state().phrase, QStringLiteral("你好托凡"));
    EXPECT_EQ(flow->state().message, std::optional(QStringLiteral("唤醒词可用")));
    EXPECT_EQ(rig.activation->wakeWrites, std::vector<bool>{false}) << "the switch as it stood at the write";

    rig.activation->changeElsewhere(true);
    EXPECT_TRUE(flow->state().wakeEnabled);
}

}  // namespace
}  // namespace tolvane::test
