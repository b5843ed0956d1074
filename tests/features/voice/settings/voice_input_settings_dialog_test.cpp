/*
 * Drives the voice input settings dialog the way a user would: it finds the controls by object
 * name, works them and reads back what they show. DialogRig builds the speech input controller on
 * dependencies that answer from messages held in the rig, so a test edits those messages first and
 * opens the dialog afterwards. Outcomes are read from the rig's `answer`, the controller's
 * settings and the writes recorded by the fake activation. Whatever finishes through the event
 * loop is pumped for before it is checked.
 */
#include "features/voice/presentation/settings/voice_assistant_input_settings_dialog.h"

#include "tests/features/voice/settings/fake_activation.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include <QApplication>
#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// Streaming support is set on each model made here, so apart from its names a model differs only
// in being installed or not.
sp::ASRModelInfo asrModel(const char* id, const char* name, bool installed)
{
    sp::ASRModelInfo model;
    model.set_model_id(id);
    model.set_display_name(name);
    model.set_installed(installed);
    model.set_supports_streaming(true);
    return model;
}

// The dependencies capture `this`, so a rig has to stay at the address where it was built; the
// tests keep it as a local and do not copy it.
struct DialogRig {
    DialogRig()
    {
        SpeechInputDependencies deps;
        deps.currentScope = [] { return std::optional<CapabilityRoutingScope>(); };
        deps.currentProjectKey = [] { return QString(); };
        deps.closeVoiceSession = []() -> QCoro::Task<void> { co_return; };
        // Copies: GCC 12 moves from a member named in co_return, and a refresh asks again.
        deps.asrCapabilities = [this]() -> QCoro::Task<sp::GetASRCapabilitiesResponse> {
            sp::GetASRCapabilitiesResponse answer = asr;
            co_return answer;
        };
        deps.kwsCapabilities = [this]() -> QCoro::Task<sp::GetKWSCapabilitiesResponse> {
            sp::GetKWSCapabilitiesResponse answer = kws;
            co_return answer;
        };
        // The phrase is recorded before the verdict is returned, so a test can wait on `phrases`
        // to know that a validation was asked for.
        deps.validateWakeWord = [this](std::string, QString phrase) -> QCoro::Task<sp::ValidateWakeWordResponse> {
            phrases.push_back(phrase);
            co_return validation;
        };
        // A wake-word model download as the node agent's service delivers it: the completed
        // stage, after which the model is listed as installed, then the stream's end.
        deps.downloadKWSModel = [this](std::string id, SpeechStreamHandlers<sp::KWSModelDownloadProgress> handlers)
            -> std::shared_ptr<void> {
            // Queued, so the events arrive after this function has returned its handle. A direct
            // call would deliver the completed stage and the end while the caller is still
            // starting the download.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [this, id, handlers] {
                sp::KWSModelDownloadProgress done;
                done.set_operation_id("op-1");
                done.set_model_id(id);
                done.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED);
                done.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
                handlers.onEvent(done);
                // The listing changes before `onEnd`, so a refresh made in answer to the end
                // already finds the model installed. The `||` leaves the other models as they
                // were: one installed earlier stays installed, one that was not stays missing.
                for (auto& model : *kws.mutable_models()) {
                    model.set_installed(model.model_id() == id || model.installed());
                }
                handlers.onEnd(nullptr);
            }, Qt::QueuedConnection);
            // The handle is tied to nothing: letting go of it does not withdraw the events already
            // queued.
            return std::make_shared<int>(0);
        };
        *asr.add_models() = asrModel("asr-zh", "中文流式识别", true);
        *asr.add_models() = asrModel("asr-en", "英文流式识别", false);
        // The English test below lets exactly this text through its filter, so the two have to
        // change together.
        asr.set_model_help_markdown("模型说明");
        speech = std::make_shared<SpeechInputController>(std::move(deps));
    }

    // Call it before open(), which loads the list. Without an installed wake-word model Save stays
    // disabled, so the tests that save need this.
    void installKws()
    {
        auto* model = kws.add_models();
        model->set_model_id("kws-zh");
        model->set_installed(true);
    }

    // The third entry beside the activation is the read-out's stop, left empty here; a test that
    // needs one builds the dialog itself.
    VoiceAssistantInputSettingsDialog* open(AppFeedbackNotifier* feedback = nullptr)
    {
        // The lists are loaded before the dialog exists, which lets a test read the controls as
        // soon as open() returns, without pumping.
        testing::waitForTask(speech->initialize());
        auto* dialog = new VoiceAssistantInputSettingsDialog(placed.view(), speech, {activation, {}, {}}, feedback);
        QObject::connect(dialog, &ResponsiveDialog::answered, [this](std::optional<bool> a) { answer = a; });
        dialog->open();
        return dialog;
    }

    // Searches the whole tree below the dialog. The result is null when no child has this object
    // name or when the child is of another type, so both must match where a test uses it
    // unchecked.
    template <class T>
    T* find(QWidget* dialog, const char* key)
    {
        return dialog->findChild<T*>(QString::fromLatin1(key));
    }

    void shoot(const char* name)
    {
        // Handles pending layout and repaint events first, so the picture shows the state the test
        // has just set.
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), QString::fromLatin1(name)));
    }

    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    sp::GetASRCapabilitiesResponse asr;
    sp::GetKWSCapabilitiesResponse kws;
    sp::ValidateWakeWordResponse validation;
    std::vector<QString> phrases;
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<SpeechInputController> speech;
    // The outer optional is empty until the dialog has answered, the inner one is the answer
    // itself. After Cancel it holds `optional(false)`, after an accepted save `optional(true)`, so
    // "not closed yet" and "closed with false" stay apart.
    std::optional<std::optional<bool>> answer;
};

TEST(VoiceInputSettingsDialogTest, ListsTheStreamingModelsAndOffersTheWakeWordModelInstall)
{
    test::allowShownData({QStringLiteral("英文流式识别")});
    DialogRig rig;
    auto* dialog = rig.open();
    auto* models = rig.find<QComboBox>(dialog, "llm_speech_asr_model");
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->count(), 2);
    EXPECT_EQ(models->itemText(0), QStringLiteral("中文流式识别"));
    EXPECT_EQ(models->itemText(1), QStringLiteral("英文流式识别（未下载）"));
    EXPECT_EQ(models->currentText(), QStringLiteral("中文流式识别")) << "no saved choice: the first streaming model";
    // isVisibleTo asks whether the button would show if the dialog did, so the check does not
    // depend on the window being on screen. The current model is installed, hence no download
    // button.
    EXPECT_FALSE(rig.find<QPushButton>(dialog, "llm_speech_asr_model_download")->isVisibleTo(dialog));
    // No wake-word model yet: none to install either, and Save waits for one.
    EXPECT_FALSE(rig.find<QPushButton>(dialog, "voice_input_settings_save")->isEnabled());
    // Nothing in this rig has set a phrase, so this is the default one.
    EXPECT_EQ(rig.find<QLineEdit>(dialog, "llm_speech_wake_word_field")->text(), QStringLiteral("你好托凡"));

    models->setCurrentIndex(1);
    // Qt sends `activated` only for a choice made by the user; setCurrentIndex alone does not, so
    // the test sends it as well.
    emit models->activated(1);
    EXPECT_TRUE(rig.find<QPushButton>(dialog, "llm_speech_asr_model_download")->isVisibleTo(dialog));
    rig.shoot("voice_input_settings.png");
    dialog->finishWith(false);
}

TEST(VoiceInputSettingsDialogTest, AnInstalledWakeWordModelIsAnnouncedAsInstalledAndVerified)
{
    test::allowShownData({QStringLiteral("中文流式识别")});
    DialogRig rig;
    auto* model = rig.kws.add_models();
    model->set_model_id("kws-zh");
    model->set_installed(false);
    AppFeedbackNotifier feedback;
    auto* dialog = rig.open(&feedback);
    auto* install = rig.find<QPushButton>(dialog, "voice_assistant_kws_download");
    ASSERT_NE(install, nullptr);
    ASSERT_TRUE(install->isVisibleTo(dialog));
    ASSERT_TRUE(install->isEnabled());
    install->click();
    // The rig delivers the download through the event loop, so the notice cannot be there right
    // after the click.
    ASSERT_TRUE(pumpUntil([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("唤醒词模型已安装并校验"));
    EXPECT_TRUE(rig.speech->kwsReady());
    // Nothing in the test picks a wake-word model; the one just installed has become the one in
    // the settings.
    EXPECT_EQ(rig.speech->settings().kwsModelId, QStringLiteral("kws-zh"));
    dialog->finishWith(false);
}

TEST(VoiceInputSettingsDialogTest, WithTheAssistantOffOnlyCancelAndTheMasterSwitchWork)
{
    test::allowShownData({QStringLiteral("中文流式识别")});
    DialogRig rig;
    rig.installKws();
    // A wake-word model is installed above so that the disabled Save can only come from the
    // assistant being off. The view is set directly and before open(), so no write is recorded.
    rig.activation->view.enabled = false;
    auto* dialog = rig.open();
    for (const char* key : {"llm_speech_asr_model", "llm_speech_wake_enabled", "llm_speech_wake_word_test",
             "voice_input_settings_save"}) {
        // Looked up as plain QWidget because the keys belong to a combo box, a check box and
        // buttons.
        EXPECT_FALSE(dialog->findChild<QWidget*>(QString::fromLatin1(key))->isEnabled()) << key;
    }
    EXPECT_FALSE(rig.find<QLineEdit>(dialog, "llm_speech_wake_word_field")->isEnabled());
    EXPECT_TRUE(rig.find<QPushButton>(dialog, "voice_input_settings_cancel")->isEnabled());
    EXPECT_TRUE(rig.find<QCheckBox>(dialog, "voice_assistant_master_switch")->isEnabled());
    rig.shoot("voice_input_settings_off.png");
    rig.find<QPushButton>(dialog, "voice_input_settings_cancel")->click();
    ASSERT_TRUE(pumpUntil([&] { return rig.answer.has_value(); }));
    EXPECT_EQ(*rig.answer, std::optional<bool>(false));
}

TEST(VoiceInputSettingsDialogTest, SaveKeepsARejectedPhraseAndClosesWithTheNormalisedOne)
{
    test::allowShownData({QStringLiteral("中文流式识别")});
    DialogRig rig;
    rig.installKws();
    auto* dialog = rig.open();
    auto* phrase = rig.find<QLineEdit>(dialog, "llm_speech_wake_word_field");
    phrase->setText(QStringLiteral("芝麻 开门"));
    // Only the verdict differs between the two saves; the field holds "芝麻 开门" both times. The
    // phrase without the space at the end therefore comes from the validation's reply and not from
    // the field.
    rig.validation.set_status(sp::WAKE_WORD_VALIDATION_STATUS_PRONUNCIATION_UNAVAILABLE);
    rig.find<QPushButton>(dialog, "voice_input_settings_save")->click();
    ASSERT_TRUE(pumpUntil([&] { return !rig.phrases.empty(); }));
    // Gives the verdict time to be handled. Without it the next check could pass merely because
    // the dialog had not reacted yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.answer.has_value());
    EXPECT_EQ(phrase->text(), QStringLiteral("芝麻 开门"));
    const auto labels = dialog->findChildren<QLabel*>();
    // The visibility test matters: a hidden label that already holds the text must not count as
    // the message being shown.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->isVisibleTo(l->window()) && l->text() == QStringLiteral("该唤醒词暂不可用"); }));
    EXPECT_EQ(rig.speech->settings().asrModelId, QStringLiteral("asr-zh")) << "the ASR choice is saved before the phrase";

    rig.validation.set_status(sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
    rig.validation.set_normalized_phrase("芝麻开门");
    rig.find<QCheckBox>(dialog, "llm_speech_wake_enabled")->click();
    rig.find<QPushButton>(dialog, "voice_input_settings_save")->click();
    ASSERT_TRUE(pumpUntil([&] { return rig.answer.has_value(); }));
    EXPECT_EQ(*rig.answer, std::optional<bool>(true));
    EXPECT_EQ(rig.speech->settings().wakePhrase, QStringLiteral("芝麻开门"));
    // The wake setting starts off, so the single click turned it on. There is one entry after two
    // saves, so the rejected save wrote nothing.
    EXPECT_EQ(rig.activation->wakeWrites, std::vector<bool>{true});
}

// Suspends the read-out's stop until the test calls `finish`.
struct HeldStop {
    // Points to the test's own function, which has to outlive the wait. Its being set also tells
    // the test that the stop was asked for.
    std::function<void()>* finish;
    bool await_ready() const noexcept { return false; }
    // The stored function resumes the coroutine and may be called once per suspension; a second
    // call would resume a coroutine that is no longer waiting here.
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        *finish = [waiting] { waiting.resume(); };
    }
    void await_resume() const noexcept {}
};

// Turning the assistant off first ends the read-out; a dialog closed meanwhile turns nothing off
// once that has ended, and asks nothing more of the speech input.
TEST(VoiceInputSettingsDialogTest, ADialogClosedWhileTheAssistantIsTurnedOffLeavesItAsItWas)
{
    test::allowShownData({QStringLiteral("中文流式识别")});  // the fake agent's model name
    DialogRig rig;
    rig.installKws();
    std::function<void()> finishStop;
    testing::waitForTask(rig.speech->initialize());
    // Built by hand instead of with open(), because this test needs a read-out stop it can hold
    // back.
    auto* dialog = new VoiceAssistantInputSettingsDialog(rig.placed.view(), rig.speech,
        {rig.activation, {}, [&finishStop]() -> QCoro::Task<void> { co_await HeldStop{&finishStop}; }}, nullptr);
    dialog->open();
    QCoreApplication::processEvents();
    auto* master = rig.find<QCheckBox>(dialog, "voice_assistant_master_switch");
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->isChecked());
    master->click();
    // Checked without pumping: the coroutine runs on until it first suspends, so the stop has to
    // be asked for within the click itself.
    ASSERT_TRUE(finishStop) << "the read-out's stop was not asked for";
    // The order is the point of the test. The dialog goes while the coroutine is suspended, and
    // finishStop() then runs what follows the wait without it.
    delete dialog;
    finishStop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.activation->enabledWrites.empty());
    EXPECT_TRUE(rig.activation->view.enabled);
}

// Switches the table as the app does: views that compose texts redo them on the event, the rest
// are looked up again by key.
void switchLanguage(Language language)
{
    // The table is replaced before any widget is told, since widgets read it while they handle the
    // event.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
    // sendEvent delivers at once and does not take ownership, so one event on the stack can serve
    // all widgets.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    // The widgets are listed anew, so those created while the event was handled are included.
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
}

// In English the dialog shows no Chinese beyond the models' own names, before and after a model
// is chosen that needs a download, and a switch back to Chinese while it is open redraws it.
TEST(VoiceInputSettingsDialogTest, InEnglishTheDialogShowsNoChineseAndFollowsASwitch)
{
    test::allowShownData({QStringLiteral("中文流式识别"), QStringLiteral("英文流式识别")});
    struct TableReset {
        // Runs however the test ends, a failed ASSERT included. The other tests expect Chinese
        // texts without setting a table, so an English one must not stay behind.
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    switchLanguage(brivanta::common::LANGUAGE_EN_US);
    DialogRig rig;
    auto* kws = rig.kws.add_models();
    kws->set_model_id("kws-zh");
    // Listed but not installed, so the install button is among the texts checked.
    kws->set_installed(false);
    auto* dialog = rig.open();
    const auto chineseShown = [dialog] {
        QStringList chinese = chineseTextsShown(dialog);
        // Model names match by their beginning because the list adds a note to a model that is not
        // downloaded; the help text has to match whole.
        chinese.removeIf([](const QString& text) {
            return text.startsWith(QStringLiteral("中文流式识别")) || text.startsWith(QStringLiteral("英文流式识别"))
                || text == QStringLiteral("模型说明");
        });
        // Joined into one string so that a failed comparison prints the texts that were found.
        return chinese.join(QStringLiteral(" | ")).toStdString();
    };
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "opened";
    auto* models = rig.find<QComboBox>(dialog, "llm_speech_asr_model");
    models->setCurrentIndex(1);
    emit models->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(), "") << "a model to download";
    rig.shoot("voice_input_settings_en.png");

    const QString save = rig.find<QPushButton>(dialog, "voice_input_settings_save")->text();
    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(rig.find<QPushButton>(dialog, "voice_input_settings_save")->text(), save);
    EXPECT_NE(chineseShown(), "");
    dialog->finishWith(false);
}

} // namespace
} // namespace tolvane::test
