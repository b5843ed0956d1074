/*
 * Turns the protobuf messages for analysis models into the records the app uses, and derives the
 * display values from them. The fromPb() functions settle missing names and unknown enum numbers
 * once, so the other methods work on the stored fields alone.
 */
#include "features/analysis_console/data/analysis_model_records.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Types without a case of their own, including numbers this build does not know, fall to
// unspecified instead of failing.
AnalysisModelType typeOf(pa::ModelType type)
{
    switch (type) {
    case pa::MODEL_TYPE_SPACY:
        return AnalysisModelType::spacy;
    case pa::MODEL_TYPE_TOKENIZER:
        return AnalysisModelType::tokenizer;
    case pa::MODEL_TYPE_LANGUAGE_DETECTOR:
        return AnalysisModelType::languageDetector;
    default:
        return AnalysisModelType::unspecified;
    }
}

} // namespace

// The cast relies on AnalysisModelStatus using the same numbers, 1 to 6, as the message. 0, 7 or a
// negative number gives unspecified; a status added beyond 6 needs this bound raised as well.
AnalysisModelStatus analysisModelStatusOf(int number)
{
    if (number < 1 || number > 6)
        return AnalysisModelStatus::unspecified;
    return static_cast<AnalysisModelStatus>(number);
}

AnalysisModel AnalysisModel::fromPb(const pa::AnalysisModel& message)
{
    AnalysisModel model;
    model.modelId = text(message.model_id());
    model.name = text(message.name());
    // Falls back to the name, which must therefore be set first.
    model.displayName = message.display_name().empty() ? model.name : text(message.display_name());
    model.description = text(message.description());
    model.language = text(message.language());
    model.languageName = text(message.language_name());
    model.modelType = typeOf(message.model_type());
    model.status = analysisModelStatusOf(message.status());
    model.version = text(message.version());
    model.sizeBytes = message.size_bytes();
    model.sizeMb = message.size_mb();
    model.isDefault = message.is_default();
    model.isActive = message.is_active();
    model.hasVectors = message.has_vectors();
    model.hasNer = message.has_ner();
    model.isTransformer = message.is_transformer();
    model.isInstalled = message.is_installed();
    model.sortOrder = message.sort_order();
    return model;
}

QStringList AnalysisModel::featureTags() const
{
    QStringList tags;
    if (hasVectors)
        tags.append(t("analysis.model.tag_vectors", "词向量"));
    if (hasNer)
        tags.append(QStringLiteral("NER"));
    if (isTransformer)
        tags.append(t("analysis.model.tag_transformer", "深度学习"));
    return tags;
}

// A size in MB above zero wins; otherwise the byte count is formatted. With sizeMb 12 the result
// is "12 MB", whatever sizeBytes holds.
QString AnalysisModel::formattedSize() const
{
    if (sizeMb > 0)
        return QStringLiteral("%1 MB").arg(sizeMb);
    return formatBytes(sizeBytes);
}

// Either sign is enough: the installed flag, or a status of downloaded, loaded or active.
bool AnalysisModel::isDownloaded() const
{
    return isInstalled || status == AnalysisModelStatus::downloaded || status == AnalysisModelStatus::loaded
        || status == AnalysisModelStatus::active;
}

FastTextModel FastTextModel::fromPb(const pa::FastTextModel& message)
{
    FastTextModel model;
    model.id = text(message.model_id());
    // Here an empty display name falls back to the model id.
    model.name = message.display_name().empty() ? model.id : text(message.display_name());
    model.description = text(message.description());
    model.sizeBytes = message.size_bytes();
    model.languagesCount = message.languages_count();
    model.isDefault = message.is_default();
    model.isInstalled = message.is_installed();
    model.isActive = message.is_active();
    return model;
}

QString FastTextModel::formattedSize() const
{
    return formatBytes(sizeBytes);
}

} // namespace tolvane
