#pragma once

// A file or document a run produced, with the paths it may be opened by:
//
//   artifact.openPath();                          // absolute, else draft absolute, else relative ...
//   artifact.withResolvedPath("/home/u/a.md");    // once resolved on this computer

#include <QString>

#include <cstdint>

namespace tolvane {

enum class ArtifactStorageKind { unspecified, workspaceFile, nodeManagedToolOutput };

struct ArtifactInfo {
    QString artifactId;
    QString kind;   // the node agent's word, kept as sent
    QString title;
    QString mimeType;
    QString format;
    QString documentId;
    QString path;
    QString absPath;
    QString dirAbsPath;
    QString draftPath;
    QString draftAbsPath;
    std::int64_t sizeBytes = 0;
    bool exists = false;
    bool previewable = false;
    QString textPreview;
    ArtifactStorageKind storageKind = ArtifactStorageKind::unspecified;
    bool contentAvailable = false;
    int readPageMaxBytes = 0;
    QString sourceToolCallId;
    QString sourceToolName;

    QString openPath() const;
    QString openDirPath() const;
    ArtifactInfo withResolvedPath(const QString& resolvedAbsPath) const;

    // Backslashes read as "/"; a file under the root or a bare name has no directory ("").
    static QString dirname(const QString& path);

    friend bool operator==(const ArtifactInfo&, const ArtifactInfo&) = default;
};

} // namespace tolvane
