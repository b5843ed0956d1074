#pragma once

#include "runner/channels/speech_backend.h"

#include <QFile>
#include <QString>

namespace tolvane {

// Writes 16-bit little-endian interleaved PCM into a new RIFF WAVE file: the header is reserved
// first and filled in by finish() once the length is known.
class WavFileWriter : public SpeechSampleSink {
public:
    explicit WavFileWriter(const QString& path);

    // Creates the file; fails when anything, also a link, is already at the path.
    bool open();
    bool begin(int sampleRate, int channelCount) override;
    bool write(const qint16* samples, qsizetype count) override;
    // Completes the header and closes the file.
    bool finish();

    // Set once a step failed.
    const QString& errorString() const { return m_error; }

private:
    bool writeHeader();
    bool fail(const QString& description);

    QFile m_file;
    QString m_error;
    int m_sampleRate = 0;
    int m_channelCount = 0;
    quint64 m_dataBytes = 0;
};

}  // namespace tolvane
