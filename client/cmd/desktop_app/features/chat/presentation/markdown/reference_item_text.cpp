/*
 * Works out the texts and the action test for a single reference. The title is chosen in one place
 * and the file name line is derived by comparing with it, so the same name is not shown twice.
 */
#include "features/chat/presentation/markdown/reference_item_text.h"

#include "features/chat/presentation/markdown/reference_file_identity.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

namespace {

QString fileNameOf(const ReferenceChunk& chunk)
{
    return chunk.file ? QString::fromStdString(chunk.file->file_name()) : QString();
}

}  // namespace

QString referenceDisplayTitle(const ReferenceChunk& chunk)
{
    // Trimming serves the test alone: a blank title falls back to the file name, any other is
    // returned with its spaces.
    if (!chunk.title.trimmed().isEmpty())
        return chunk.title;
    return fileNameOf(chunk);
}

QString referenceFileNameLine(const ReferenceChunk& chunk)
{
    const QString fileName = fileNameOf(chunk);
    return fileName == referenceDisplayTitle(chunk) ? QString() : fileName;
}

std::optional<QString> referenceScoreText(double score)
{
    // Written as a negation so that NaN, which fails every ordering comparison, gives no chip
    // either.
    if (!(score > 0))
        return std::nullopt;
    return tolvane::tr(QStringLiteral("rag.score"), QStringLiteral("相关度 {score}"),
              {{QStringLiteral("score"), formatPercent(score)}});
}

bool referenceHasFileAction(const ReferenceChunk& chunk)
{
    return chunk.file
        && (ReferenceFileIdentity::isLocal(*chunk.file) || ReferenceFileIdentity::isRemote(*chunk.file)
            || ReferenceFileIdentity::isLAN(*chunk.file));
}

}  // namespace tolvane
