/*
 * Builds a one-file tool that sends an audio file to the node agent for conversion, with settings_
 * as the one state behind the panel, the output name and the call. The constructor describes the
 * tool through callbacks and hands it to the base class. The panel's controls come back through
 * the setters, which write settings_ and have the parts that depend on it shown again. call()
 * copies the settings into the request, so a change made afterwards does not reach a request
 * already built. The service is held by reference and has to outlive the page.
 */
#include "features/convert/presentation/audio_convert/audio_convert_page.h"

#include "features/convert/presentation/audio_convert/waveform_painter.h"
#include "features/convert/presentation/components/convert_section_card.h"
#include "core/file/output/output_name.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace tolvane {

const QStringList& AudioConvertPage::acceptedExtensions()
{
    static const QStringList extensions{"mp3", "wav", "aac", "flac", "ogg", "m4a", "wma", "aiff", "opus", "ape"};
    return extensions;
}

// The description is filled in step by step and moved away by declare() at the end, so each field
// has to be set before that line. Availability is asked once here for the opening state and again
// through the connected callback, as the channel may come or go while the page is open.
AudioConvertPage::AudioConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                   VideoGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    OneFileTool tool = openNodeAgentTool(
        {"convert_audio", {"audio_format_conversion", "音频格式转换"},
         {"audio_header_desc", "支持 MP3、WAV、FLAC、OGG、Opus 等格式互转，可调整比特率、采样率等参数"}, "audiotrack",
         {"audio_unavailable", "node_agent 未连接：Full 版音频转换需要 gRPC 服务在线。"}, "audiotrack",
         {"select_audio_to_convert", "选择要转换的音频文件"}, {"drop_or_click_image", "支持拖放或点击选择"}},
        acceptedExtensions(), service.isChannelAvailable(),
        {.settingsTitle = conversionSettingsTitle(),
         .settings = [this] { return settingsSections(); },
         .readyCard = [this] { return readyCard(); },
         .onBack = std::move(onBack)});
    useConvertRunTexts(tool);
    // Set after the shared convert texts so that this wording is the one that stands.
    tool.runTexts.progress = tolvane::tr(QStringLiteral("converting_audio"), QStringLiteral("正在转换音频，请稍候..."));
    tool.unknownError = tolvane::tr(QStringLiteral("unknown_error"), QStringLiteral("未知错误"));
    // settings_ is read when the path is asked for, so the extension follows the format chosen by
    // then: OPUS asks for the extension opus.
    tool.wantedOutput = [this](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, QStringLiteral("_converted"), folder, settings_.targetFormat.toLower());
    };
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("audio_no_grpc"),
                                                           QStringLiteral("node_agent 未连接，无法执行 Full 版音频转换（需要 gRPC）")),
                                .thrown = {"convert_failed_msg", "转换失败: {error}"}},
                               [this] { return call(); });
    // The name shown is taken from the path in the reply, not from the path that was wanted.
    tool.end.card = convertEndCard([](const OneFileReply& reply) {
        return tolvane::tr(QStringLiteral("audio_convert_success"), QStringLiteral("音频转换成功！已保存为 {filename}"),
                           {{QStringLiteral("filename"), QFileInfo(reply.written).fileName()}});
    });
    declare(std::move(tool));
}

// Divides by 1024 twice and keeps one decimal: 1572864 bytes read "1.5 MB", and 10240 bytes read
// "0.0 MB".
QString AudioConvertPage::megabytesText(qint64 bytes)
{
    return QString::number(double(bytes) / 1024 / 1024, 'f', 1) + QStringLiteral(" MB");
}

// The spelling is stored as given and isLosslessAudioFormat() compares it exactly, so callers pass
// the upper-case names the selector offers.
void AudioConvertPage::setTargetFormat(const QString& format)
{
    settings_.targetFormat = format;
    refresh();
}

// Needs the settings panel to have been built, since settingsSections() is what fills preview_.
void AudioConvertPage::setBitrate(int bitrate)
{
    settings_.bitrate = bitrate;
    // The slider being dragged is left as it is: only the preview follows.
    preview_->setRows(audioPreviewRows(settings_));
}

void AudioConvertPage::setSampleRate(int rate)
{
    settings_.sampleRate = rate;
    refresh();
}

void AudioConvertPage::setChannels(int channels)
{
    settings_.channels = channels;
    refresh();
}

void AudioConvertPage::setNormalizeVolume(bool on)
{
    settings_.normalizeVolume = on;
    refresh();
}

NodeAgentCall AudioConvertPage::call() const
{
    return nodeAgentCall([&service = service_, sent = settings_](const QString& input, const QString& output) {
        // The bit rate stays in the settings while a lossless format is chosen, so it is dropped
        // here: FLAC with 192 still stored sends none, MP3 sends 192.
        const std::optional<int> bitrate = isLosslessAudioFormat(sent.targetFormat) ? std::nullopt : std::optional<int>(sent.bitrate);
        return service.convertAudio(sent.targetFormat, bitrate, input, output, true, sent.targetFormat.toLower(),
                                    {.sampleRateHz = sent.sampleRate, .channels = sent.channels, .normalizeVolume = sent.normalizeVolume});
    });
}

QList<QWidget*> AudioConvertPage::settingsSections()
{
    // The panel goes on reading settings_ through this reference, so the member itself is passed
    // and not a copy.
    return audioConvertSettingsPanel(settings_,
                                     {.onFormatChanged = [this](const QString& f) { setTargetFormat(f); },
                                      .onBitrateChanged = [this](int v) { setBitrate(v); },
                                      .onSampleRateChanged = [this](int v) { setSampleRate(v); },
                                      .onChannelsChanged = [this](int v) { setChannels(v); },
                                      .onNormalizeChanged = [this](bool v) { setNormalizeVolume(v); }},
                                     updates(), preview_);
}

QWidget* AudioConvertPage::readyCard()
{
    auto* card = new ConvertSectionCard(QStringLiteral("music_note"), tolvane::tr(QStringLiteral("audio_info"), QStringLiteral("音频信息")));
    card->setObjectName(QStringLiteral("convert_audio_info"));
    QVBoxLayout* column = card->content();
    column->addWidget(new WaveformView);
    auto* facts = rowLayout(24);
    // Each value is a function bound to updates(), so the card is made once: it shows empty text
    // while no file is chosen and follows the file after that.
    const auto fact = [this](const QString& label, std::function<QString()> value) {
        auto* box = columnLayout(2);
        box->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        ElidedLabel* shown = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
        bindText(shown, updates(), std::move(value));
        box->addWidget(shown);
        return box;
    };
    // The stretch of 1 gives the file name the spare width; the size takes just what it needs.
    facts->addLayout(fact(tolvane::tr(QStringLiteral("file_label"), QStringLiteral("文件")),
                          [this] { return chosenFile() ? QFileInfo(*chosenFile()).fileName() : QString(); }),
                     1);
    facts->addLayout(fact(tolvane::tr(QStringLiteral("file_size"), QStringLiteral("大小")),
                          [this] { return chosenSize() ? megabytesText(*chosenSize()) : QString(); }));
    column->addLayout(facts);
    return card;
}

}  // namespace tolvane
