// The stopword and synonym-group members of DictionaryOperationNotifier.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "features/analysis_assets/state/dictionary_reply_check.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kVocabularyTimeout{10};

template <class Request>
void addWords(Request& request, const QStringList& words)
{
    for (const QString& word : words)
        request.add_words(word.toStdString());
}

} // namespace

QCoro::Task<> DictionaryOperationNotifier::addStopwords(QString language, QStringList words)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.add_failed", "添加失败: "), .withCause = true},
        [language, words](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::AddStopwordsRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_language(language.toStdString());
            addWords(request, words);
            auto pending = client->addStopwords(std::move(request), kVocabularyTimeout);
            const auto reply = co_await std::move(pending);
            co_return tolvane::tr(QStringLiteral("text_analysis.stopwords.added"), QStringLiteral("已添加 {count} 个停用词"),
                {{QStringLiteral("count"), checkedDictionaryReply(reply).added_count()}});
        },
        [language](const Context& context) { context.invalidateStopwords(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::removeStopwords(QString language, QStringList words)
{
    auto writing = runWrite({.loading = false, .failureText = t("text_analysis.write.delete_failed_plain", "删除失败")},
        [language, words](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::RemoveStopwordsRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_language(language.toStdString());
            addWords(request, words);
            auto pending = client->removeStopwords(std::move(request), kVocabularyTimeout);
            const auto reply = co_await std::move(pending);
            co_return tolvane::tr(QStringLiteral("text_analysis.stopwords.removed"), QStringLiteral("已删除 {count} 个停用词"),
                {{QStringLiteral("count"), checkedDictionaryReply(reply).removed_count()}});
        },
        [language](const Context& context) { context.invalidateStopwords(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::addSynonymGroup(QString language, QString mainWord, QStringList synonyms)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.add_failed", "添加失败: "), .withCause = true},
        [language, mainWord, synonyms](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::UpsertSynonymGroupRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_language(language.toStdString());
            request.set_main_word(mainWord.toStdString());
            for (const QString& synonym : synonyms)
                request.add_synonyms(synonym.toStdString());
            auto pending = client->upsertSynonymGroup(std::move(request), kVocabularyTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.synonyms.added", "同义词组已添加");
        },
        [language](const Context& context) { context.invalidateSynonymGroups(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::updateSynonymGroup(QString groupId, QString language,
    std::optional<QString> mainWord, std::optional<QStringList> synonyms)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.update_failed", "更新失败")},
        [groupId, language, mainWord, synonyms](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::UpsertSynonymGroupRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_language(language.toStdString());
            request.set_group_id(groupId.toStdString());
            request.set_main_word(mainWord.value_or(QString()).toStdString());
            for (const QString& synonym : synonyms.value_or(QStringList()))
                request.add_synonyms(synonym.toStdString());
            auto pending = client->upsertSynonymGroup(std::move(request), kVocabularyTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.synonyms.updated", "同义词组已更新");
        },
        [language](const Context& context) { context.invalidateSynonymGroups(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::deleteSynonymGroup(QString groupId, QString language)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.delete_failed_plain", "删除失败")},
        [groupId, language](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::DeleteSynonymGroupRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_group_id(groupId.toStdString());
            request.set_language(language.toStdString());
            auto pending = client->deleteSynonymGroup(std::move(request), kVocabularyTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.synonyms.deleted", "同义词组已删除");
        },
        [language](const Context& context) { context.invalidateSynonymGroups(language); });
    co_await std::move(writing);
}

} // namespace tolvane
