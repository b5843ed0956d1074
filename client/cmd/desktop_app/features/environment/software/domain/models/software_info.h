#pragma once

// The software page's records: one SoftwareItem per component the node agent checked, one
// SoftwareInfo per answer (with why there is none: signed out, no node agent, a failure), and the
// rules the page and the repair flow derive from them.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

enum class SoftwareEnvironmentState { loginRequired, backendUnavailable, failed, ready };

// The app's kind (not the protocol enum of the same name).
enum class SoftwareComponentKind { unspecified, packageManager, executable, runtimeLibrary };

// The app's source record (not the message of the same name).
struct SoftwarePackageSource {
    QString name;
    QString url;

    bool operator==(const SoftwarePackageSource&) const = default;
};

struct SoftwareItem {
    QString componentId;
    SoftwareComponentKind kind = SoftwareComponentKind::unspecified;
    QString name;
    bool detected = false;
    QString version;
    QString execPath;
    QString installUrl;
    QString installGuideLinux;
    QString installGuideDarwin;
    QString installGuideWindows;
    QString minRecommendedVersion;
    bool versionOutdated = false;
    QString licenseExpression;
    QString officialSourceUrl;
    QString packageManager;
    QString packageIdentifier;
    QStringList dependencyComponentIds;
    bool runtimeDependenciesVerified = false;
    QString distributionPolicy;
    QList<SoftwarePackageSource> packageSources;

    // Missing, outdated, or (for a kind that has them) runtime dependencies not verified.
    bool needsAction() const;
    // Detected, current, and its runtime dependencies verified where its kind has them.
    bool isReady() const;
    // Smaller first: the package manager, then runtimes, their package tools, media tools, the rest.
    int repairPriority() const;
    // The guide of the platform ("linux", "darwin", "windows", any case) when it has one, else
    // the download link (possibly empty).
    QString installGuideForPlatform(const QString& platform) const;
    // "已就绪", "建议升级", "运行依赖异常" or "未安装".
    QString statusLabel() const;

    bool operator==(const SoftwareItem&) const = default;
};

struct SoftwareInfo {
    SoftwareEnvironmentState state = SoftwareEnvironmentState::failed;
    QString os;
    QList<SoftwareItem> software;
    int detectedCount = 0;
    int totalCount = 0;
    QString errorMessage;

    // No answer: nothing but the state and the text to show.
    static SoftwareInfo withoutAnswer(SoftwareEnvironmentState state, QString errorMessage);

    bool hasSoftwareIssues() const;
    // The items that need action, by ascending repair priority.
    QList<SoftwareItem> actionRequiredSoftware() const;
    std::optional<SoftwareItem> findByComponentId(const QString& componentId) const;
    // Ignores case.
    std::optional<SoftwareItem> findByName(const QString& name) const;

    bool operator==(const SoftwareInfo&) const = default;
};

} // namespace tolvane
