/*
 * Turns the artifacts scattered over a chat's messages into the list the panel shows, and each
 * artifact into the texts and icon of its tile. The artifact's openPath() is the common key: it
 * decides which entries are the same file, how they sort, and which type and icon they get. The
 * functions keep no state apart from the fixed icon table.
 */
#include "features/conversation_tools/project_files/project_files_rules.h"

#include "features/conversation_tools/preview/document_preview_rules.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace tolvane::ProjectFilesRules {

namespace {

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1048576;

struct IconRow {
    QStringList extensions;
    IconSpec spec;
};

// The named colours at their usual 500 shade.
const QList<IconRow>& iconRows()
{
    // Built on the first call and shared afterwards, which makes the returned reference valid for
    // later callers.
    static const QList<IconRow> rows{
        {{QStringLiteral(".pdf")}, {QColor(0xF4, 0x43, 0x36), QStringLiteral("picture_as_pdf")}},
        {{QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".odt")},
            {QColor(0x21, 0x96, 0xF3), QStringLiteral("description")}},
        {{QStringLiteral(".xls"), QStringLiteral(".xlsx"), QStringLiteral(".csv")},
            {QColor(0x4C, 0xAF, 0x50), QStringLiteral("table_chart")}},
        {{QStringLiteral(".ppt"), QStringLiteral(".pptx")}, {QColor(0xFF, 0x57, 0x22), QStringLiteral("slideshow")}},
        {{QStringLiteral(".md"), QStringLiteral(".markdown"), QStringLiteral(".txt")},
            {QColor(0x00, 0x96, 0x88), QStringLiteral("article")}},
        {{QStringLiteral(".xmind"), QStringLiteral(".mmd"), QStringLiteral(".mermaid")},
            {QColor(0x9C, 0x27, 0xB0), QStringLiteral("account_tree")}},
        {{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".webp"),
             QStringLiteral(".gif"), QStringLiteral(".svg")},
            {QColor(0x3F, 0x51, 0xB5), QStringLiteral("image")}},
        {{QStringLiteral(".zip"), QStringLiteral(".tar"), QStringLiteral(".gz"), QStringLiteral(".7z")},
            {QColor(0x79, 0x55, 0x48), QStringLiteral("folder_zip")}},
        {{QStringLiteral(".json"), QStringLiteral(".yaml"), QStringLiteral(".yml"), QStringLiteral(".xml")},
            {QColor(0x00, 0xBC, 0xD4), QStringLiteral("data_object")}},
    };
    return rows;
}

} // namespace

// Artifacts for a/x.md, b/y.md and again a/x.md give two entries, the first of them holding the
// last artifact.
QList<ArtifactInfo> collectFiles(const QList<ChatMessage>& messages)
{
    QList<ArtifactInfo> kept;
    QHash<QString, qsizetype> indexOfPath;
    for (const ChatMessage& message : messages) {
        for (const ArtifactInfo& artifact : message.artifacts) {
            const QString path = artifact.openPath();
            if (path.isEmpty())
                continue;
            const auto found = indexOfPath.constFind(path);
            if (found != indexOfPath.cend()) {
                // Replacing in place keeps the positions stored in indexOfPath right. For the same
                // reason the sort has to wait until all messages are read.
                kept[*found] = artifact;
            } else {
                indexOfPath.insert(path, kept.size());
                kept.append(artifact);
            }
        }
    }
    // Files of the same name in different folders compare equal, and the stable sort leaves them
    // in the order in which their paths first appeared.
    std::stable_sort(kept.begin(), kept.end(), [](const ArtifactInfo& a, const ArtifactInfo& b) {
        return basename(a.openPath()) < basename(b.openPath());
    });
    return kept;
}

// Cut as the preview cuts them, so that a tile and the preview agree on a file's kind.
QString basename(const QString& path)
{
    return DocumentPreviewRules::fileName(path);
}

QString extension(const QString& path)
{
    return DocumentPreviewRules::extension(path);
}

QString formatBytes(std::int64_t bytes)
{
    // Both limits belong to the larger unit: 1023 stays in bytes, 1024 is already in KB and
    // 1048576 in MB.
    if (bytes >= kMiB)
        return formatRatio(bytes, kMiB, 1) + QStringLiteral(" MB");
    if (bytes < kKiB)
        return QString::number(bytes) + QStringLiteral(" B");
    return formatRatio(bytes, kKiB, 1) + QStringLiteral(" KB");
}

QString metaText(const ArtifactInfo& artifact)
{
    QStringList parts;
    const QString kind = extension(artifact.openPath());
    // Drops the leading dot, so ".pdf" reads "PDF"; with a size of 1536 the line becomes "PDF ·
    // 1.5 KB".
    if (!kind.isEmpty())
        parts.append(kind.mid(1).toUpper());
    // A size of zero or less is left out, not shown as "0 B".
    if (artifact.sizeBytes > 0)
        parts.append(formatBytes(artifact.sizeBytes));
    if (!artifact.exists)
        parts.append(tolvane::tr(QStringLiteral("llm.session_files.unconfirmed"), QStringLiteral("未确认")));
    return joinedParts(parts, QStringLiteral(" · "));
}

QString displayName(const ArtifactInfo& artifact)
{
    if (!artifact.title.isEmpty())
        return artifact.title;
    const QString name = basename(artifact.openPath());
    if (!name.isEmpty())
        return name;
    return tolvane::tr(QStringLiteral("llm.session_files.untitled_file"), QStringLiteral("未命名文件"));
}

// Matches exactly, so it expects the form extension() returns, lower-cased and with its dot.
// "pdf", ".PDF" and an empty string all get the general file icon.
IconSpec iconSpec(const QString& extension)
{
    for (const IconRow& row : iconRows()) {
        if (row.extensions.contains(extension))
            return row.spec;
    }
    return {QColor(0x60, 0x7D, 0x8B), QStringLiteral("insert_drive_file")};
}

} // namespace tolvane::ProjectFilesRules
