#pragma once

// A voice sample picked for a speaker registration, read whole off the UI thread. A file larger
// than the channel carries in one message is refused before anything is sent, with a message the
// user can act on.
//
//   SpeakerSampleRead read = co_await readSpeakerSample(path);
//   if (read.refusal) feedback.warning(*read.refusal); else registerWith(read.sample->bytes);

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

struct SpeakerSample {
    QString fileName;
    QByteArray bytes;

    // "name (1.5 KB)": the size in KiB with one decimal.
    QString label() const;
};

struct SpeakerSampleRead {
    std::optional<SpeakerSample> sample;
    std::optional<QString> refusal;
};

// Room left in one message for the rest of the registration.
inline constexpr std::int64_t kSpeakerSampleMaxBytes = 16 * 1024 * 1024 - 64 * 1024;

QCoro::Task<SpeakerSampleRead> readSpeakerSample(QString path, std::int64_t maxBytes = kSpeakerSampleMaxBytes);

} // namespace tolvane
