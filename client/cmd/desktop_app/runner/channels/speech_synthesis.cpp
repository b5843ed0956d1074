/*
 * Runs one synthesis against the backend and turns each way it can end into a status. The voice
 * and the cancel flag are checked before the disk is touched; then samples flow from speak()
 * through the WAV writer into the intermediate file, which is renamed onto the output last. Once
 * the writer is open, a failure goes through failed(), which deletes the intermediate file.
 */
#include "runner/channels/speech_synthesis.h"

#include "runner/channels/wav_file_writer.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolvane {
namespace {

using Status = SpeechSynthesisOutcome::Status;

bool isInstalled(const SpeechVoiceList& voices, const QString& identifier)
{
    return std::any_of(voices.voices.cbegin(), voices.voices.cend(),
                       [&](const SpeechVoice& voice) { return voice.identifier == identifier; });
}

// Removes the intermediate file on every way out but success.
SpeechSynthesisOutcome failed(const SpeechSynthesisRequest& request, Status status,
                              QVariant details = {})
{
    QFile::remove(request.intermediatePath);
    return {status, std::move(details)};
}

}  // namespace

QString intermediatePathFor(const QString& outputPath)
{
    const QFileInfo output(outputPath);
    return output.dir().filePath(QLatin1Char('.') + output.fileName() + QStringLiteral(".part"));
}

SpeechSynthesisOutcome runSpeechSynthesis(SpeechBackend& backend,
                                          const SpeechSynthesisRequest& request,
                                          const std::atomic_bool& cancelled)
{
    const auto voices = backend.voices();
    if (!voices) {
        return {Status::BackendUnavailable, {}};
    }
    if (request.voiceIdentifier && !isInstalled(*voices, *request.voiceIdentifier)) {
        return {Status::VoiceUnavailable, QVariant(*request.voiceIdentifier)};
    }
    if (cancelled) {
        return {Status::Cancelled, {}};
    }
    // Neither file needs to exist; a failure to delete shows up when writing.
    QFile::remove(request.intermediatePath);
    // The old output goes too, so a run that fails later leaves no earlier speech at the path.
    QFile::remove(request.outputPath);

    WavFileWriter writer(request.intermediatePath);
    if (!writer.open()) {
        return {Status::SpeakRejected, {}};
    }
    const auto spoken = backend.speak(request.text, request.voiceIdentifier.value_or(QString()),
                                      request.wordsPerMinute, writer, cancelled);
    // Checked before the outcome: a sink that refuses samples makes speak() return Stopped, which
    // would otherwise be reported as a cancellation.
    if (!writer.errorString().isEmpty()) {
        return failed(request, Status::ConversionFailed, QVariant(writer.errorString()));
    }
    if (spoken == SpeechBackend::SpeakOutcome::VoiceUnavailable) {
        return failed(request, Status::BackendUnavailable);
    }
    // The flag is read again so that a cancel arriving just after the last word still discards the
    // file.
    if (spoken != SpeechBackend::SpeakOutcome::Finished || cancelled) {
        return failed(request, Status::Cancelled);
    }
    // The header gets its final sizes here, so this must come before the rename.
    if (!writer.finish()) {
        return failed(request, Status::ConversionFailed, QVariant(writer.errorString()));
    }
    if (std::rename(QFile::encodeName(request.intermediatePath).constData(),
                    QFile::encodeName(request.outputPath).constData()) != 0) {
        // The errno text is built before failed() runs, whose remove could overwrite errno.
        return failed(request, Status::ConversionFailed, QVariant(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return {Status::Written, {}};
}

}  // namespace tolvane
