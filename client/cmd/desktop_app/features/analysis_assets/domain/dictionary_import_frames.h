#pragma once

// The import stream of a custom dictionary: the meta frame first, then the file's bytes in
// pieces of 262144 bytes with chunkIndex 0, 1, 2, ...; empty pieces are not sent.
//
//   auto frames = dictionaryImportFrames(bytes, dictionaryImportMeta(space, id, path, "zh", name, bytes.size()));

#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tolvane {

inline constexpr qsizetype kDictionaryImportChunkBytes = 262144;

// Always a merge; the file name is the path's last segment after "/" (empty without a path).
brivanta::facade::analysis::ImportDictionaryMeta dictionaryImportMeta(const QString& spaceId,
    const QString& dictionaryId, const QString& path, const QString& language, const QString& name,
    qint64 totalBytes);

QList<brivanta::facade::analysis::ImportDictionaryRequest> dictionaryImportFrames(const QByteArray& bytes,
    const brivanta::facade::analysis::ImportDictionaryMeta& meta);

} // namespace tolvane
