/*
 * Puts the consent question on screen for the consent service. requestAudioConsent() wraps the
 * dialog in a prompt and hands it to service.request(), which calls it only if no acceptance is
 * stored and no request for the feature is pending. The widget is held through a QPointer, since
 * it may be destroyed while the coroutine waits.
 */
#include "core/privacy/audio/request_audio_consent.h"

#include "core/i18n/tr.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_answer.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

struct ConsentTexts {
    QString title;
    QString message;
};

ConsentTexts textsFor(AudioConsentFeature feature)
{
    if (feature == AudioConsentFeature::voice) {
        return {tr(QStringLiteral("privacy.audio.voice.title"), QStringLiteral("语音功能授权")),
                tr(QStringLiteral("privacy.audio.voice.message"),
                   QStringLiteral("语音唤醒和语音输入需要使用麦克风。录音文件保存在您的本地系统，不会上传云端服务。"
                                  "Private space 的音频仅在本机处理；Public space 可将音频发送给获授权的局域网（LAN）节点处理。"
                                  "启用唤醒后会持续监听，关闭功能后停止。使用云端 AI 时，转写后的文字可能发送给您选择的服务。"
                                  "本次授权不会开启内容共享；Public space 的内容在您开启共享后，可能被所有人检索到。"
                                  "不同意则不会启动该功能。"))};
    }
    return {tr(QStringLiteral("privacy.audio.meeting.title"), QStringLiteral("会议音频授权")),
            tr(QStringLiteral("privacy.audio.meeting.message"),
               QStringLiteral("会议功能需要使用麦克风并在您的本地系统保存录音，不会将音频上传云端服务。"
                              "Private space 的音频仅在本机处理；Public space 可将音频发送给获授权的局域网（LAN）节点进行识别和声纹处理。"
                              "使用云端翻译或 AI 纪要时，转写后的文字可能发送给您选择的服务。"
                              "本次授权不会开启内容共享；Public space 的内容在您开启共享后，可能被所有人检索到。"
                              "不同意则不会启动该功能。"))};
}

QCoro::Task<bool> showConsentDialog(QPointer<QWidget> context, AudioConsentFeature feature)
{
    // The widget can be gone by the time the service calls the prompt; no dialog opens then and
    // the answer is no.
    if (!context) {
        co_return false;
    }
    const ConsentTexts texts = textsFor(feature);
    ConfirmOptions options;
    options.cancelLabel = tr(QStringLiteral("privacy.audio.decline"), QStringLiteral("不同意"));
    options.barrierDismissible = true;
    options.confirmKey = QStringLiteral("audio_consent_accept");
    options.cancelKey = QStringLiteral("audio_consent_decline");
    ResponsiveDialog* dialog = AppDialog::openConfirm(
        context, texts.title, texts.message,
        tr(QStringLiteral("privacy.audio.accept"), QStringLiteral("同意并继续")), options);
    // The button is looked up by the object name given as confirmKey; when it is not found,
    // nothing is focused here.
    if (auto* accept = dialog->findChild<QWidget*>(options.confirmKey)) {
        accept->setFocus();
    }
    DialogAnswer answering(dialog);
    const std::optional<bool> answer = co_await answering;
    // An empty optional compares unequal to true, so only an explicit yes counts, and only while
    // the widget still exists.
    co_return answer == true && context;
}

}  // namespace

QCoro::Task<bool> requestAudioConsent(QWidget* context, AudioConsentService& service,
                                      AudioConsentFeature feature)
{
    // The prompt is a local: GCC 12 may destroy a temporary of a co_await expression twice.
    QPointer<QWidget> guarded(context);
    // The lambda only starts showConsentDialog(), whose by-value parameters live in its own
    // coroutine frame, so the wait for the dialog does not depend on the captures.
    AudioConsentService::Prompt prompt = [guarded, feature] { return showConsentDialog(guarded, feature); };
    const bool accepted = co_await service.request(feature, std::move(prompt));
    co_return accepted;
}

}  // namespace tolvane
