#pragma once

// The one operation state of the language-resource screens: every write of a dictionary, entry,
// stopword list or synonym group reports here and never throws to the screen. A loading
// operation shows progress (isLoading) and ends with a message or an error; a quiet one only
// sets the message or the error. After a success the lists it changed are told to reload.
//
//   launchGuarded(ref.read(dictionaryOperationProvider).createDictionary(name, "zh", std::nullopt));

#include "features/analysis_assets/data/analysis_dictionary_facade_service_client.h"
#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include "brivanta/client/plugins/analysis/analysis_extraction_rule.pb.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

struct DictionaryOperationState {
    bool isLoading = false;
    QString message;
    QString error;

    friend bool operator==(const DictionaryOperationState&, const DictionaryOperationState&) = default;
};

enum class DictionaryType { user, stopword, synonym };

class DictionaryOperationNotifier final : public Notifier<DictionaryOperationState> {
public:
    // What an operation reaches beyond the facade; the invalidations are the query providers'.
    struct Context {
        // Throws the client-access failure when there is no client.
        std::function<std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>()> requireClient;
        // The active space, already normalised, read when the operation runs.
        std::function<QString()> activeSpaceId;
        std::function<void(const QString& language)> invalidateDictionaries;
        std::function<void()> invalidateDictionaryEntries;
        std::function<void(const QString& language)> invalidateStopwords;
        std::function<void(const QString& language)> invalidateSynonymGroups;
        // The list of that type and language, and every cached asset content and payload.
        std::function<void(const QString& language, AnalysisAssetType type)> invalidateAnalysisTextAssets;
    };

    explicit DictionaryOperationNotifier(Context context) : context_(std::move(context)) {}

    // After the page showed the message or the error; isLoading stays as it is.
    void clearMessage() { setState({state().isLoading, QString(), QString()}); }

    QCoro::Task<> createDictionary(QString name, QString language, std::optional<QString> description);
    QCoro::Task<> deleteDictionary(QString dictionaryId, QString language);
    QCoro::Task<> updateDictionaryEnabled(QString dictionaryId, bool enabled, QString language);
    QCoro::Task<> addDictionaryEntry(QString dictionaryId, QString language, std::optional<QString> pos, QString word,
        double weight);
    QCoro::Task<> batchAddDictionaryEntries(QString text, QString dictionaryId, QString language);
    QCoro::Task<> updateDictionaryEntry(QString dictionaryId, std::optional<QString> pos, QString word, double weight);
    QCoro::Task<> removeDictionaryEntry(QString dictionaryId, QString language, QString word);

    QCoro::Task<> addStopwords(QString language, QStringList words);
    QCoro::Task<> removeStopwords(QString language, QStringList words);
    QCoro::Task<> addSynonymGroup(QString language, QString mainWord, QStringList synonyms);
    // An absent main word or list is sent empty.
    QCoro::Task<> updateSynonymGroup(QString groupId, QString language, std::optional<QString> mainWord,
        std::optional<QStringList> synonyms);
    QCoro::Task<> deleteSynonymGroup(QString groupId, QString language);

    QCoro::Task<> saveAnalysisTextAsset(QString assetId, AnalysisAssetType type, QString content, QString displayName,
        QString fileName, QString language);
    QCoro::Task<> saveAnalysisRuleAsset(QString assetId, AnalysisAssetType type, QString displayName,
        QString fileName, QString language, brivanta::client::plugins::analysis::AnalysisExtractionRulePattern pattern);
    QCoro::Task<> deleteAnalysisTextAsset(QString assetId, AnalysisAssetType type, QString displayName,
        QString language);

    // Stopwords and synonym groups are parsed here and sent as requests; a custom dictionary file
    // is streamed unparsed (created first when a name is given).
    QCoro::Task<> importDictionary(QString path, QString language, DictionaryType type = DictionaryType::user,
        std::optional<QString> name = std::nullopt);
    // Written to a temporary file beside the target and renamed over it only once complete.
    QCoro::Task<> exportDictionary(QString dictionaryId, QString language, QString outputPath);

private:
    // How one write shows: with the loading flag or quietly, and its failure text, followed by
    // the failure's own text when `withCause` is set.
    struct WriteReport {
        bool loading = true;
        QString failureText;
        bool withCause = false;
    };
    // One write: `call` sends its request and returns the success message; `invalidate` runs after
    // a success, and nothing is reported once the notifier is gone.
    QCoro::Task<> runWrite(WriteReport report, std::function<QCoro::Task<QString>(const Context&)> call,
        std::function<void(const Context&)> invalidate);
    void startLoading();
    void finishWithMessage(QString message, bool loading);
    void finishWithError(QString error, bool loading);
    void invalidateImportTarget(const QString& language, DictionaryType type) const;
    QCoro::Task<> saveAnalysisAsset(brivanta::facade::analysis::UpsertFacadeAnalysisAssetRequest request,
        QString displayName, QString language, AnalysisAssetType type);

    Context context_;
};

// The public text of a failure (never its own words, which go to the log), for messages of the
// form "创建失败: <text>".
QString dictionaryFailureText(std::exception_ptr failure);

} // namespace tolvane
