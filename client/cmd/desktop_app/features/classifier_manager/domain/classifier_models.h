#pragma once

// What the classifier screens pass around. A category is named by its label codes together with
// its embedding model; the client holds no other id.

#include "brivanta/facade/classifier/classifier.pb.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

struct LabelNode {
    QString code;
    QString name;
    QString parentCode;
    int level = 1;

    QString displayPath() const { return parentCode.isEmpty() ? name : parentCode + QStringLiteral(" / ") + name; }

    static LabelNode fromPb(const brivanta::facade::classifier::LabelNode& message);
    brivanta::facade::classifier::LabelNode toPb() const;
    friend bool operator==(const LabelNode&, const LabelNode&) = default;
};

struct EmbeddingModelRef {
    QString providerId;
    QString modelId;
    QString displayName;
    int dimension = 0;

    bool isValid() const { return !providerId.trimmed().isEmpty(); }
    QString displayLabel() const;

    static EmbeddingModelRef fromPb(const brivanta::facade::classifier::EmbeddingModelRef& message);
    brivanta::facade::classifier::EmbeddingModelRef toPb() const;
    friend bool operator==(const EmbeddingModelRef&, const EmbeddingModelRef&) = default;
};

struct CategoryEntry {
    QList<LabelNode> labels;
    QStringList sampleTexts;
    EmbeddingModelRef embeddingModel;
    bool shared = false;

    static CategoryEntry fromPb(const brivanta::facade::classifier::CategoryInfo& message);
    friend bool operator==(const CategoryEntry&, const CategoryEntry&) = default;
};

struct ReviewItem {
    QString reviewId;
    QString submitterName;
    QList<LabelNode> labels;
    QStringList sampleTexts;
    EmbeddingModelRef embeddingModel;
    QDateTime createdAt;

    QString labelDisplay() const;

    // Without a creation time: the start of the Unix epoch, in local time.
    static ReviewItem fromPb(const brivanta::facade::classifier::ReviewItemInfo& message);
    friend bool operator==(const ReviewItem&, const ReviewItem&) = default;
};

} // namespace tolvane
