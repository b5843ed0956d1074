// A word-list file as the dictionary tab imports it: read as UTF-8, then as a batch dictionary, a
// stopword list and a synonym file, and cut into the import stream's frames. Every entry has a
// word without blanks, every synonym group a main word and a synonym, and the frames carry the
// file's bytes whole, in order, in pieces of at most the chunk size.
#include "features/analysis_assets/domain/dictionary_import_frames.h"
#include "features/analysis_assets/domain/dictionary_text_parsing.h"
#include "fuzz_check.h"

#include <QStringDecoder>

#include <cstdint>

namespace {

bool blankFree(const QString& token)
{
    for (const QChar c : token) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v') {
            return false;
        }
    }
    return !token.isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const auto frames = tolvane::dictionaryImportFrames(
        bytes, tolvane::dictionaryImportMeta(QStringLiteral("space-1"), QString(), QStringLiteral("/tmp/words.txt"),
                                             QStringLiteral("zh"), QStringLiteral("words"), bytes.size()));
    TOLVANE_FUZZ_CHECK(!frames.isEmpty() && frames.first().has_meta(), "an import stream without its meta frame first");
    std::string carried;
    for (qsizetype i = 1; i < frames.size(); ++i) {
        const auto& frame = frames.at(i);
        TOLVANE_FUZZ_CHECK(frame.chunk_index() == i - 1, "import pieces out of order");
        TOLVANE_FUZZ_CHECK(!frame.content_chunk().empty() &&
                               frame.content_chunk().size() <= size_t(tolvane::kDictionaryImportChunkBytes),
                           "an import piece empty or over the chunk size");
        carried += frame.content_chunk();
    }
    TOLVANE_FUZZ_CHECK(carried == bytes.toStdString(), "the import stream does not carry the file whole");

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return 0;
    }
    for (const auto& entry : tolvane::parseBatchDictionaryLines(text)) {
        TOLVANE_FUZZ_CHECK(blankFree(QString::fromStdString(entry.word())), "a dictionary word empty or with blanks");
        std::string wire;
        TOLVANE_FUZZ_CHECK(entry.SerializeToString(&wire), "a dictionary entry that cannot be sent");
    }
    for (const QString& word : tolvane::parsePlainWords(text)) {
        TOLVANE_FUZZ_CHECK(!word.isEmpty() && !word.startsWith(u'#') && word == word.trimmed(),
                           "a stopword empty, a comment or untrimmed");
    }
    for (const tolvane::SynonymLine& group : tolvane::parseSynonymLines(text)) {
        TOLVANE_FUZZ_CHECK(blankFree(group.mainWord) && !group.mainWord.startsWith(u'#'), "a synonym group's main word");
        TOLVANE_FUZZ_CHECK(!group.synonyms.isEmpty(), "a synonym group without a synonym");
        for (const QString& synonym : group.synonyms) {
            TOLVANE_FUZZ_CHECK(blankFree(synonym), "a synonym empty or with blanks");
        }
    }
    return 0;
}
