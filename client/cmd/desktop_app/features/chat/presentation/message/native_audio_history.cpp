/*
 * Stacks a caption and, on request, a selectable transcript line in a column. transcriptText turns
 * the transcript's state into the words shown, and it is read once, during construction, so a
 * later state needs a new widget.
 */
#include "features/chat/presentation/message/native_audio_history.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSpacing = 4;

QString transcriptText(const NativeAudioMessage& audio)
{
    // There is no default label, so a compiler can warn about an unhandled state; unavailable
    // leaves the switch for the shared text below.
    switch (audio.transcriptState) {
    case NativeAudioTranscript::pending:
        return tolvane::tr(QStringLiteral("voice.cloud.transcript_pending"), QStringLiteral("音频已提交，正在等待字幕。"));
    case NativeAudioTranscript::available:
        // The transcript is returned as it stands, so an empty one gives an empty line, not the
        // unavailable text.
        return audio.transcript;
    case NativeAudioTranscript::unavailable:
        break;
    }
    return tolvane::tr(QStringLiteral("voice.cloud.transcript_unavailable"), QStringLiteral("本条音频未生成可用字幕。"));
}

} // namespace

NativeAudioHistory::NativeAudioHistory(const NativeAudioMessage& audio, bool showTranscript, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("native_audio_history"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSpacing);
    column->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice.cloud.audio_message"), QStringLiteral("原生音频消息")),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant()), QStringLiteral("native_audio_label")));
    if (showTranscript) {
        QLabel* transcript = themedLabel(transcriptText(audio), styleLook(&TextTheme::bodyMedium, onSurface()),
            QStringLiteral("native_audio_transcript"));
        transcript->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(transcript);
    }
}

} // namespace tolvane
