#pragma once

// The view records of the model lists: spaCy models and fastText language detectors, made from
// the worker's messages of the same names.

#include "brivanta/client/plugins/analysis/analysis_model.pb.h"

#include <QString>
#include <QStringList>

namespace tolvane {

// The order mirrors the protocol's numbers; the tiles rely on it.
enum class AnalysisModelType { unspecified, spacy, tokenizer, languageDetector };
enum class AnalysisModelStatus { unspecified, notDownloaded, downloading, downloaded, loaded, active, error };

struct AnalysisModel {
    QString modelId;
    QString name;
    QString displayName;
    QString description;
    QString language;
    QString languageName;
    AnalysisModelType modelType = AnalysisModelType::unspecified;
    AnalysisModelStatus status = AnalysisModelStatus::unspecified;
    QString version;
    qint64 sizeBytes = 0;
    int sizeMb = 0;
    bool isDefault = false;
    bool isActive = false;
    bool hasVectors = false;
    bool hasNer = false;
    bool isTransformer = false;
    bool isInstalled = false;
    int sortOrder = 0;

    static AnalysisModel fromPb(const brivanta::client::plugins::analysis::AnalysisModel& message);

    QString effectiveDisplayName() const { return displayName.isEmpty() ? name : displayName; }
    QStringList featureTags() const;
    // Whole megabytes when given, else the size in bytes in units of 1024.
    QString formattedSize() const;
    // Installed, or reported downloaded, loaded or active.
    bool isDownloaded() const;

    bool operator==(const AnalysisModel&) const = default;
};

struct FastTextModel {
    QString id;
    QString name;
    QString description;
    qint64 sizeBytes = 0;
    int languagesCount = 0;
    bool isDefault = false;
    bool isInstalled = false;
    bool isActive = false;

    static FastTextModel fromPb(const brivanta::client::plugins::analysis::FastTextModel& message);

    QString formattedSize() const;

    bool operator==(const FastTextModel&) const = default;
};

AnalysisModelStatus analysisModelStatusOf(int number);

} // namespace tolvane
