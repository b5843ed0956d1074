/*
 * Decides by file name alone whether and how a document is previewed; the file itself is not
 * opened. Each check goes through extension, which relies on fileName, so dots in folder names do
 * not count.
 */
#include "features/conversation_tools/preview/document_preview_rules.h"

#include <QStringList>

namespace tolvane::DocumentPreviewRules {

namespace {

const QStringList& markdownExtensions()
{
    static const QStringList kinds{QStringLiteral(".md"), QStringLiteral(".markdown")};
    return kinds;
}

const QStringList& plainTextExtensions()
{
    static const QStringList kinds{QStringLiteral(".txt"), QStringLiteral(".mmd"), QStringLiteral(".mermaid"),
        QStringLiteral(".log"), QStringLiteral(".json"), QStringLiteral(".yaml"), QStringLiteral(".yml")};
    return kinds;
}

} // namespace

// "C:\docs\a.md" gives "a.md". Without a separator lastIndexOf returns -1, so mid(0) keeps the
// whole name; a path ending in a separator gives an empty name.
QString fileName(const QString& path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised.mid(normalised.lastIndexOf(QLatin1Char('/')) + 1);
}

// "Notes.MD" gives ".md", and a file named just ".md" counts as having that extension. The lists
// above must therefore hold lower-case entries with their dot.
QString extension(const QString& path)
{
    const QString name = fileName(path).toLower();
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool isMarkdown(const QString& path)
{
    return markdownExtensions().contains(extension(path));
}

bool canPreview(const ArtifactInfo& artifact)
{
    const QString kind = extension(artifact.openPath());
    return !kind.isEmpty() && (markdownExtensions().contains(kind) || plainTextExtensions().contains(kind));
}

} // namespace tolvane::DocumentPreviewRules
