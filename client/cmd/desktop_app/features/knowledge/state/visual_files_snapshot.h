#pragma once

// One reading of a list's visual index states: the knowledge base's visual configuration and the
// states the node agent reported, by file record id.
//
//   tile->setVisualStatus(snapshot.status(file.fileRecordId));

#include "features/knowledge/data/visual/visual_records.h"

#include <QHash>
#include <QString>

namespace tolvane {

struct VisualFilesSnapshot {
    VisualConfigurationSnapshot configuration;
    QHash<QString, VisualFileStatus> states;

    // Disabled while the knowledge base's visual index is off; a file the node agent left out
    // is still waiting for the index, so it reads as pending.
    VisualFileStatus status(const QString& fileRecordId) const;

    bool operator==(const VisualFilesSnapshot&) const = default;
};

} // namespace tolvane
