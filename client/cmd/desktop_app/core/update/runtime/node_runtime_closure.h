#pragma once

// Replaces the installed node agent's files as one set: every file is verified and staged beside
// the target, the running node agent is stopped only then, and a swap that fails halfway is rolled
// back so the old set stays usable. The copying and hashing run on a worker; the version reader
// and the stop run on the calling thread.
//
//   NodeRuntimeClosure closure({.files = co_await macosNodeFiles(shipped), .checkPermissions = true,
//                               .readVersion = readNodeAgentVersion, .beforeReplace = stopAgent});
//   co_await closure.refresh(shipped, installed);

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

class NodeRuntimeClosure {
public:
    using VersionReader = std::function<QCoro::Task<std::optional<QString>>(QString executable)>;
    using BeforeReplace = std::function<QCoro::Task<void>()>;
    // Moves `from` onto `to`, replacing what is there in one step; throws FileSystemError. Called
    // on a worker.
    using Rename = std::function<void(const QString& from, const QString& to)>;

    struct Options {
        QStringList files;  // relative paths, the main executable last
        bool checkPermissions = true;
        VersionReader readVersion;
        BeforeReplace beforeReplace;
        Rename rename = renameFile;
    };

    explicit NodeRuntimeClosure(Options options);

    QCoro::Task<void> refresh(QString sourceDirectory, QString targetDirectory);

    // The plain rename(2).
    static void renameFile(const QString& from, const QString& to);

private:
    enum class Installed { missing, current, stale, otherExecutable };

    // The file work of refresh(), each part run on a worker.
    Installed compareInstalled(const QString& source, const QString& target) const;
    QString prepareStage(const QString& source, const QString& target) const;
    void fillStage(const QString& source, const QString& stage, const QString& target) const;

    void checkFileList() const;
    QString file(const QString& directory, const QString& relativePath, bool createParents = false) const;
    void validate(const QString& file) const;
    void validateClosure(const QString& directory) const;
    bool matches(const QString& source, const QString& target) const;
    void stageFiles(const QString& source, const QString& stage) const;
    void swap(const QString& stage, const QString& target) const;

    Options m_options;
};

// Unsafe mode bits of a runtime file: set-user-id, set-group-id, sticky, group and other write.
inline constexpr unsigned kUnsafeModeBits = 07022;

}  // namespace tolvane
