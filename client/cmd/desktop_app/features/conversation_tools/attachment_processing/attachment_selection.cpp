/*
 * Converts between the text typed for a file's selection and the stored numbers, and builds the
 * summary line of an attachment. Parsing does not report errors: unusable input becomes 0 and
 * large values are capped at 32 bits. Positions are counted from 1 for the user and from 0 in
 * storage, so the parser subtracts one and the summary adds it back.
 */
#include "features/conversation_tools/attachment_processing/attachment_selection.h"

#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

#include <QStringList>

#include <limits>

namespace tolvane {

namespace AttachmentSelection {

namespace {

// Whole numbers only; anything else is 0, and nothing is kept beyond the stored width.
std::uint32_t clampedNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return 0;
    // Capped before the cast, which would otherwise wrap: "5000000000" becomes 4294967295 instead
    // of 705032704.
    return std::uint32_t(std::min<qlonglong>(value, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

bool isPdf(const PendingChatAttachment& attachment)
{
    // Judged by the name alone and in either case, so "Report.PDF" counts and a PDF without the
    // ending does not.
    return attachment.name.toLower().endsWith(QLatin1String(".pdf"));
}

QList<std::uint32_t> parsePdfPages(const QString& text)
{
    QList<std::uint32_t> pages;
    // Empty parts are kept as well: "1, 3" gives 1 and 3, "2,,x" gives 2, 0, 0, and an empty text
    // gives a single 0.
    for (const QString& part : text.split(QLatin1Char(',')))
        pages << clampedNumber(part);
    return pages;
}

QString pagesText(const brivanta::facade::llm::AttachmentProcessing& processing)
{
    // No stored pages reads as the first page. A stored 0 is not hidden and reads back as "0".
    if (processing.pages().empty())
        return QStringLiteral("1");
    QStringList parts;
    for (std::uint32_t page : processing.pages())
        parts << QString::number(page);
    return parts.join(QLatin1Char(','));
}

std::uint32_t characterStartFromText(const QString& text)
{
    bool ok = false;
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    if (!ok || typed < 1)
        return 0;
    // Typing "5" stores 4. The subtraction is done in 64 bits and before the cap, so 4294967296
    // still maps exactly to the largest offset.
    return std::uint32_t(std::min<qlonglong>(typed - 1, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t nonNegativeFromText(const QString& text)
{
    return clampedNumber(text);
}

} // namespace AttachmentSelection

QString selectionSummary(const PendingChatAttachment& attachment)
{
    const auto named = [&](const QString& summary) { return labelledValue(attachment.name, summary); };
    // Images are handled first and leave early, so the rest deals with text and PDF files.
    if (attachment.isImage) {
        if (attachment.processing && attachment.processing->has_image_region()) {
            const auto& region = attachment.processing->image_region();
            return named(tolvane::tr(QStringLiteral("file.processing.region_summary"), std::nullopt,
                {{QStringLiteral("x"), region.x()}, {QStringLiteral("y"), region.y()},
                    {QStringLiteral("width"), region.width()}, {QStringLiteral("height"), region.height()}}));
        }
        return named(tolvane::tr(QStringLiteral("file.processing.whole_image")));
    }
    // Widened before adding one, since the largest stored offset would wrap to 0 in 32 bits.
    const qint64 start = attachment.processing ? qint64(attachment.processing->text_start()) + 1 : 1;
    const qint64 length = attachment.processing ? qint64(attachment.processing->text_length()) : kDefaultAttachmentTextLength;
    const QString characters = tolvane::tr(QStringLiteral("file.processing.character_summary"), std::nullopt,
        {{QStringLiteral("start"), start}, {QStringLiteral("length"), length}});
    if (!AttachmentSelection::isPdf(attachment))
        return named(characters);
    const QString pages = attachment.processing ? AttachmentSelection::pagesText(*attachment.processing) : QStringLiteral("1");
    // A PDF shows both limits: the character summary is placed inside the page summary.
    return named(tolvane::tr(QStringLiteral("file.processing.page_summary"), std::nullopt,
        {{QStringLiteral("pages"), pages}, {QStringLiteral("range"), characters}}));
}

} // namespace tolvane
