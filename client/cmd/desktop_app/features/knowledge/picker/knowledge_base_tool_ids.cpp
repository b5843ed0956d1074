/*
 * Translates between a project's tool ids and plain knowledge-base ids by removing or adding a
 * prefix, and words the subtitle of a picker row.
 */
#include "features/knowledge/picker/knowledge_base_tool_ids.h"

#include "core/i18n/tr.h"

namespace tolvane {

QStringList chosenKnowledgeBaseIds(const QStringList& toolIds)
{
    QStringList chosen;
    for (const QString& id : toolIds) {
        // Only the prefix is cut: "kb/42" gives "42", while "web" is skipped.
        if (id.startsWith(kKnowledgeBaseToolPrefix))
            chosen.append(id.mid(kKnowledgeBaseToolPrefix.size()));
    }
    return chosen;
}

QStringList mergeKnowledgeBaseToolIds(const QStringList& toolIds, const QStringList& chosenIds)
{
    QStringList merged;
    for (const QString& id : toolIds) {
        // Earlier knowledge-base entries are dropped here, so the new choice replaces them; an
        // empty choice leaves just the other tools.
        if (!id.startsWith(kKnowledgeBaseToolPrefix))
            merged.append(id);
    }
    for (const QString& id : chosenIds)
        merged.append(kKnowledgeBaseToolPrefix + id);
    return merged;
}

QString kbSubtitle(int documentCount, const QString& description)
{
    // A text of its own, so that no separator dangles after the count.
    if (description.isEmpty())
        return tr(QStringLiteral("llm.kb_picker.document_count"), QStringLiteral("{count} 个文档"), {{"count", documentCount}});
    return tr(QStringLiteral("llm.kb_picker.document_count_with_description"), QStringLiteral("{count} 个文档 · {description}"),
        {{"count", documentCount}, {"description", description}});
}

} // namespace tolvane
