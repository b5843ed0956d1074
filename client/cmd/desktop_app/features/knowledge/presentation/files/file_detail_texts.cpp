#include "features/knowledge/presentation/files/file_detail_texts.h"

#include "core/i18n/tr_literal.h"

#include <QStringList>

namespace tolvane {

QString shortDigest(const QString& sha256)
{
    return sha256.left(16) + QStringLiteral("...");
}

namespace {

// The engine's name as first written; whether the row shows is decided on it, so that the row
// shows and hides alike in every language.
QString fixedOcrEngineLabel(int ocrType)
{
    switch (ocrType) {
    case 1: return QStringLiteral("PaddleOCR（本机插件）");
    case 2: return QStringLiteral("VLM");
    case 3: return QStringLiteral("内置 OCR");
    default: return QStringLiteral("未指定");
    }
}

} // namespace

QString ocrEngineLabel(int ocrType)
{
    switch (ocrType) {
    case 1: return t("kb.ocr.engine.paddle", "PaddleOCR（本机插件）");
    case 2: return QStringLiteral("VLM");
    case 3: return t("kb.ocr.builtin", "内置 OCR");
    default: return t("kb.not_specified", "未指定");
    }
}

bool showsOcrEngineRow(int ocrType)
{
    return fixedOcrEngineLabel(ocrType) != t("kb.not_specified");
}

int firstChunkPageSize(std::optional<int> initialChunkIndex)
{
    if (!initialChunkIndex || *initialChunkIndex < kChunkPageSize)
        return kChunkPageSize;
    return *initialChunkIndex + 1;
}

QString copyAllChunksText(const std::vector<ChunkItem>& chunks)
{
    QStringList blocks;
    for (const ChunkItem& chunk : chunks)
        blocks.append(QStringLiteral("--- 分块 ") + QString::number(chunk.index + 1) + QStringLiteral(" ---\n") + chunk.text);
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace tolvane
