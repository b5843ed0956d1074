/*
 * Loads a chosen audio file on a worker and returns either the sample or a translated refusal; the
 * worker reports plain flags, and the wording is done after the await.
 */
#include "features/meeting/domain/models/speaker_sample.h"

#include "core/async/run_on_worker.h"
#include "core/i18n/tr.h"

#include <QFile>
#include <QFileInfo>

namespace tolvane {

QString SpeakerSample::label() const
{
    // One KB is 1024 bytes here, so 1536 bytes read "1.5 KB".
    const double kib = static_cast<double>(bytes.size()) / 1024.0;
    return fileName + QStringLiteral(" (") + QString::number(kib, 'f', 1) + QStringLiteral(" KB)");
}

namespace {

struct SampleFileRead {
    QByteArray bytes;
    bool tooLarge = false;
    bool unreadable = false;
};

// Never reads more than one byte past the limit, so a huge file costs nothing.
SampleFileRead readSampleFile(const QString& path, std::int64_t maxBytes)
{
    SampleFileRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.unreadable = true;
        return result;
    }
    // Turns an oversized file away by its reported size, before any content is read.
    if (file.size() > maxBytes) {
        result.tooLarge = true;
        return result;
    }
    // The extra byte reveals a file that outgrew its reported size: with a limit of 10, getting 11
    // bytes means too large, and the partial content is discarded.
    result.bytes = file.read(maxBytes + 1);
    if (result.bytes.size() > maxBytes) {
        result.tooLarge = true;
        result.bytes.clear();
    }
    return result;
}

} // namespace

QCoro::Task<SpeakerSampleRead> readSpeakerSample(QString path, std::int64_t maxBytes)
{
    // Captured by value, so the worker holds no reference into this coroutine's frame.
    QCoro::Task<SampleFileRead> reading = runOnWorker([path, maxBytes] { return readSampleFile(path, maxBytes); });
    const SampleFileRead outcome = co_await std::move(reading);
    SpeakerSampleRead read;
    if (outcome.tooLarge) {
        // The limit is told in whole MB, rounded down: 10485760 bytes read 10.
        read.refusal = tr(QStringLiteral("meeting.speaker.audio_too_large"), QStringLiteral("音频样本过大（上限 {limit} MB），请选择更短的片段"),
            {{QStringLiteral("limit"), static_cast<qlonglong>(maxBytes / (1024 * 1024))}});
    } else if (outcome.unreadable) {
        read.refusal = tr(QStringLiteral("meeting.speaker.audio_unreadable"), QStringLiteral("无法读取所选音频文件"));
    } else {
        read.sample = SpeakerSample{QFileInfo(path).fileName(), outcome.bytes};
    }
    co_return read;
}

} // namespace tolvane
