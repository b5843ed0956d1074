#pragma once

// Which files' visual index states a list asks for: the authority it asks under, the knowledge
// base and the file record ids, kept without repeats and sorted, so two lists of the same files
// share one poll whatever their order.
//
//   const VisualFilesKey key(authority, knowledgeBaseId, idsOfTheTiles);
//   auto& states = ref.read(visualFileStatesProvider(key));

#include "features/knowledge/data/visual/visual_records.h"

#include <QString>
#include <QStringList>

namespace tolvane {

class VisualFilesKey {
public:
    VisualFilesKey(VisualAuthority authority, QString knowledgeBaseId, QStringList fileRecordIds);

    const VisualAuthority& authority() const { return authority_; }
    const QString& knowledgeBaseId() const { return knowledgeBaseId_; }
    const QStringList& fileRecordIds() const { return fileRecordIds_; }

    bool operator==(const VisualFilesKey&) const = default;
    bool operator<(const VisualFilesKey& other) const;

private:
    VisualAuthority authority_;
    QString knowledgeBaseId_;
    QStringList fileRecordIds_;
};

} // namespace tolvane
