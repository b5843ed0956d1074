/*
 * Gathers streamed audio chunks by item and later writes each item to its own file. A message with
 * an error returns its text before its audio is looked at.
 */
#include "features/plugin_settings/tts/synthesis_collector.h"

#include "core/file/file_system_error.h"
#include "core/file/output/safe_output_file.h"
#include "core/services/error_record.h"

#include <QDir>

namespace tolvane {

std::optional<QString> SynthesisCollector::add(const brivanta::client::plugins::tts::SynthesizeResponse& response)
{
    if (response.has_error()) {
        // Never empty: an error record without a failure code still reads as an internal error.
        const QString message = safePublicMessage(response.error());
        if (!message.isEmpty()) {
            return message;
        }
    }
    // Zero leaves the last known count, which starts at 1.
    if (response.total_items() > 0) {
        totalItems_ = response.total_items();
    }
    // Indexing the map creates an entry, so a message without audio must not reach it or empty()
    // would turn false.
    if (!response.audio_data().empty()) {
        audio_[response.item_index()].append(response.audio_data().data(), static_cast<qsizetype>(response.audio_data().size()));
    }
    return std::nullopt;
}

SynthesisFiles writeSynthesisFiles(const QString& folder, qint64 timestampMs, const std::map<int, QByteArray>& audio)
{
    if (!QDir().mkpath(folder)) {
        throw FileSystemError(QStringLiteral("无法创建输出目录"), folder);
    }
    SynthesisFiles files;
    for (const auto& [index, bytes] : audio) {
        const QString name = QStringLiteral("tts_debug_%1_%2.wav").arg(timestampMs).arg(index);
        // The returned path is kept because it can differ from the requested name.
        files.paths << SafeOutputFile::writeBytes(QDir(folder).filePath(name), bytes);
        files.totalBytes += bytes.size();
    }
    return files;
}

} // namespace tolvane
