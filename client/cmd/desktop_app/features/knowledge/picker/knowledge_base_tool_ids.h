#pragma once

// A chosen knowledge base is the tool id "kb/" + its id among a project's selected tools.
//
//   QStringList chosen = chosenKnowledgeBaseIds(project.selectedToolIds);
//   QStringList next = mergeKnowledgeBaseToolIds(project.selectedToolIds, chosen);

#include <QString>
#include <QStringList>

namespace tolvane {

inline const QString kKnowledgeBaseToolPrefix = QStringLiteral("kb/");

// The knowledge-base ids among the tool ids, in their order.
QStringList chosenKnowledgeBaseIds(const QStringList& toolIds);

// The tool ids that are not knowledge bases, in their order, then "kb/" + each chosen id.
QStringList mergeKnowledgeBaseToolIds(const QStringList& toolIds, const QStringList& chosenIds);

// "{count} 个文档 · {description}", or the count alone for an empty description.
QString kbSubtitle(int documentCount, const QString& description);

} // namespace tolvane
