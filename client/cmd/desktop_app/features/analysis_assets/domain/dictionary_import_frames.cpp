/*
 * Turns the values of a dictionary import into the ordered messages of one request stream.
 * dictionaryImportMeta describes the import, and dictionaryImportFrames copies that description
 * into the first frame before cutting the bytes into numbered chunks.
 */
#include "features/analysis_assets/domain/dictionary_import_frames.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

fa::ImportDictionaryMeta dictionaryImportMeta(const QString& spaceId, const QString& dictionaryId,
    const QString& path, const QString& language, const QString& name, qint64 totalBytes)
{
    fa::ImportDictionaryMeta meta;
    meta.set_space_id(spaceId.toStdString());
    meta.set_dictionary_id(dictionaryId.toStdString());
    meta.set_name(name.toStdString());
    meta.set_language(language.toStdString());
    meta.set_merge(true);
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole path is the name.
    meta.set_file_name(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toStdString());
    meta.set_total_bytes(path.isEmpty() ? 0 : totalBytes);
    return meta;
}

QList<fa::ImportDictionaryRequest> dictionaryImportFrames(const QByteArray& bytes, const fa::ImportDictionaryMeta& meta)
{
    QList<fa::ImportDictionaryRequest> frames;
    fa::ImportDictionaryRequest first;
    *first.mutable_meta() = meta;
    frames.append(first);
    qint64 index = 0;
    // 600000 bytes give offsets 0, 262144 and 524288, the last piece holding 75712 bytes: four
    // frames with the meta. Empty bytes give the meta frame alone.
    for (qsizetype offset = 0; offset < bytes.size(); offset += kDictionaryImportChunkBytes) {
        const QByteArray piece = bytes.mid(offset, kDictionaryImportChunkBytes);
        fa::ImportDictionaryRequest frame;
        frame.set_content_chunk(piece.constData(), static_cast<size_t>(piece.size()));
        frame.set_chunk_index(index++);
        frames.append(frame);
    }
    return frames;
}

} // namespace tolvane
