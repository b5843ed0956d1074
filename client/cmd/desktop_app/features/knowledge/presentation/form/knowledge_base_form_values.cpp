/*
 * Translates a stored knowledge base into form values and turns the form values back into the edit
 * to save, without touching a widget. The build functions take the stored base a second time,
 * because the locks and the settings the form has no value for are read from it. No stored base
 * means creation: the defaults apply and nothing is locked.
 */
#include "features/knowledge/presentation/form/knowledge_base_form_values.h"

namespace tolvane {

namespace {

constexpr const char* kDefaultProfile = "spacy:default";
constexpr const char* kDisabledProfile = "analysis:disabled";

} // namespace

KnowledgeBaseFormValues KnowledgeBaseFormValues::initialFor(const std::optional<KnowledgeBase>& edited)
{
    KnowledgeBaseFormValues values;
    // For a new knowledge base the member initialisers of the struct are the starting values.
    if (!edited)
        return values;
    const KnowledgeBase& base = *edited;
    values.name = base.name;
    values.description = base.description;
    values.labels = base.labels;
    values.enableNetworkSharing = base.enableNetworkSharing;
    values.networkSharingDeclaration = base.networkSharingDeclaration;
    if (base.embeddingConfig)
        values.embeddingProviderId = base.embeddingConfig->providerId;
    // A missing OCR config and one of unspecified type both count as switched off. The type then
    // falls back to builtin, so switching OCR on in the form starts from a usable type.
    const bool ocrOn = base.ocrConfig && base.ocrConfig->type != OCRType::unspecified;
    values.ocrEnabled = ocrOn;
    values.ocrType = ocrOn ? base.ocrConfig->type : OCRType::builtin;
    if (base.ocrConfig && base.ocrConfig->vlmConfig)
        values.vlmProviderId = base.ocrConfig->vlmConfig->providerId;
    values.documentType = base.documentType;
    const AnalysisEngineConfig& engine = base.analysisEngineConfig;
    values.analysisEngineMode = engine.mode;
    values.analysisAIProviderId = engine.aiProviderId;
    values.analysisAIModelId = engine.aiModelId;
    values.analysisAIModelName = engine.aiModelName;
    values.analysisAIModelSizeBytes = engine.aiModelSizeBytes;
    values.analysisResultConflictPolicy = engine.resultConflictPolicy;
    values.analysisCostPolicy = engine.costPolicy;
    // A base stored without a chunk config opens with the recommended one, paragraph mode with 500
    // and 100, and a save then writes it.
    values.chunkConfig = base.chunkConfig.value_or(recommendedChunkConfig());
    return values;
}

bool isEmbeddingLocked(const std::optional<KnowledgeBase>& edited)
{
    return edited && edited->embeddingLocked;
}

// A knowledge base with no documents can still change its mode and model; the first document locks
// them.
bool isAnalysisProfileLocked(const std::optional<KnowledgeBase>& edited)
{
    return edited && edited->documentCount > 0;
}

AnalysisEngineConfig buildAnalysisEngineConfig(const KnowledgeBaseFormValues& values,
    const std::optional<KnowledgeBase>& edited)
{
    AnalysisEngineConfig config;
    if (isAnalysisProfileLocked(edited)) {
        // The whole stored config is taken, including the profile id, which the form does not
        // hold. Choices in the form that differ from it are ignored.
        config = edited->analysisEngineConfig;
    } else {
        // Starts from an empty config, so an AI provider or model left over in the form is not
        // saved under another mode.
        config.mode = values.analysisEngineMode;
        switch (values.analysisEngineMode) {
        case AnalysisEngineMode::ai:
            // AI mode saves the same profile id as spacy mode; the mode and the AI fields tell the
            // two apart.
            config.analysisProfileId = QString::fromLatin1(kDefaultProfile);
            config.aiProviderId = values.analysisAIProviderId;
            // A model without an id is identified by its name: an empty id with the name "m1" is
            // saved as id "m1".
            config.aiModelId = values.analysisAIModelId.isEmpty() ? values.analysisAIModelName : values.analysisAIModelId;
            config.aiModelName = values.analysisAIModelName;
            config.aiModelSizeBytes = values.analysisAIModelSizeBytes;
            break;
        case AnalysisEngineMode::spacy:
            config.analysisProfileId = QString::fromLatin1(kDefaultProfile);
            break;
        case AnalysisEngineMode::disabled:
            config.analysisProfileId = QString::fromLatin1(kDisabledProfile);
            break;
        }
    }
    // Set after the branch so that the policies chosen in the form apply to a locked base too.
    config.resultConflictPolicy = values.analysisResultConflictPolicy;
    config.costPolicy = values.analysisCostPolicy;
    return config;
}

KnowledgeBase::Edit buildKnowledgeBaseEdit(const KnowledgeBaseFormValues& values,
    const std::optional<KnowledgeBase>& edited)
{
    KnowledgeBase::Edit edit;
    // With a locked embedding, or none chosen, the edit's embedding config is left unset.
    if (!isEmbeddingLocked(edited) && !values.embeddingProviderId.isEmpty())
        edit.embeddingConfig = EmbeddingConfig{values.embeddingProviderId, 0};

    // With OCR switched off, the edit carries this default-constructed config, without languages
    // or provider settings.
    OCRConfig ocr;
    if (values.ocrEnabled) {
        // Languages and the local settings have no form value, so they are carried over from the
        // stored base. Without this, saving any other change would drop them. The local settings
        // go along only while the type is still local.
        const std::optional<OCRConfig> stored = edited ? edited->ocrConfig : std::nullopt;
        ocr.type = values.ocrType;
        if (stored)
            ocr.languages = stored->languages;
        if (values.ocrType == OCRType::local && stored)
            ocr.localConfig = stored->localConfig;
        if (values.ocrType == OCRType::vlm && !values.vlmProviderId.isEmpty())
            ocr.vlmConfig = VLMOCRConfig{values.vlmProviderId};
    }
    edit.ocrConfig = ocr;

    edit.name = values.name.trimmed();
    edit.description = values.description.trimmed();
    edit.labels = values.labels;
    edit.enableNetworkSharing = values.enableNetworkSharing;
    edit.networkSharingDeclaration = values.networkSharingDeclaration;
    // An empty document type leaves the edit's field as it was constructed.
    if (!values.documentType.isEmpty())
        edit.documentType = values.documentType;
    edit.chunkConfig = values.chunkConfig;
    edit.analysisEngineConfig = buildAnalysisEngineConfig(values, edited);
    return edit;
}

// The comparison is case-sensitive and made after trimming: with "docs" in the list, " docs " adds
// nothing while "Docs" is added. The list passed in is not changed.
std::optional<QStringList> labelsAfterAdding(const QStringList& labels, const QString& typed)
{
    const QString label = typed.trimmed();
    if (label.isEmpty() || labels.contains(label))
        return std::nullopt;
    QStringList added = labels;
    added.append(label);
    return added;
}

} // namespace tolvane
