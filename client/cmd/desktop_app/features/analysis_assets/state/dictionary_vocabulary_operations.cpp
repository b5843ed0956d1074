// The stopword and synonym-group members of DictionaryOperationNotifier.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

#include <QPointer>

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kVocabularyTimeout{10};

template <class Reply>
const Reply& checked(const Reply& reply)
{
    if (hasFailure(reply))
        throw commonPublicFailureFromError(&reply.error());
    return reply;
}

template <class Request>
void addWords(Request& request, const QStringList& words)
{
    for (const QString& word : words)
        request.add_words(word.toStdString());
}

} // namespace

QCoro::Task<> DictionaryOperationNotifier::addStopwords(QString language, QStringList words)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    int added = 0;
    try {
        auto client = context.requireClient();
        fa::AddStopwordsRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_language(language.toStdString());
        addWords(request, words);
        auto pending = client->addStopwords(std::move(request), kVocabularyTimeout);
        const auto reply = co_await std::move(pending);
        added = checked(reply).added_count();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        finishWithError(QStringLiteral("添加失败: ") + dictionaryFailureText(failure), true);
        co_return;
    }
    finishWithMessage(QStringLiteral("已添加 %1 个停用词").arg(added), true);
    context.invalidateStopwords(language);
}

QCoro::Task<> DictionaryOperationNotifier::removeStopwords(QString language, QStringList words)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    bool failed = false;
    int removed = 0;
    try {
        auto client = context.requireClient();
        fa::RemoveStopwordsRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_language(language.toStdString());
        addWords(request, words);
        auto pending = client->removeStopwords(std::move(request), kVocabularyTimeout);
        const auto reply = co_await std::move(pending);
        removed = checked(reply).removed_count();
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        finishWithError(QStringLiteral("Delete failed"), false);
        co_return;
    }
    finishWithMessage(QStringLiteral("已删除 %1 个停用词").arg(removed), false);
    context.invalidateStopwords(language);
}

QCoro::Task<> DictionaryOperationNotifier::addSynonymGroup(QString language, QString mainWord, QStringList synonyms)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    try {
        auto client = context.requireClient();
        fa::UpsertSynonymGroupRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_language(language.toStdString());
        request.set_main_word(mainWord.toStdString());
        for (const QString& synonym : synonyms)
            request.add_synonyms(synonym.toStdString());
        auto pending = client->upsertSynonymGroup(std::move(request), kVocabularyTimeout);
        const auto reply = co_await std::move(pending);
        checked(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        finishWithError(QStringLiteral("添加失败: ") + dictionaryFailureText(failure), true);
        co_return;
    }
    finishWithMessage(QStringLiteral("同义词组已添加"), true);
    context.invalidateSynonymGroups(language);
}

QCoro::Task<> DictionaryOperationNotifier::updateSynonymGroup(QString groupId, QString language,
    std::optional<QString> mainWord, std::optional<QStringList> synonyms)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    bool failed = false;
    try {
        auto client = context.requireClient();
        fa::UpsertSynonymGroupRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_language(language.toStdString());
        request.set_group_id(groupId.toStdString());
        request.set_main_word(mainWord.value_or(QString()).toStdString());
        for (const QString& synonym : synonyms.value_or(QStringList()))
            request.add_synonyms(synonym.toStdString());
        auto pending = client->upsertSynonymGroup(std::move(request), kVocabularyTimeout);
        const auto reply = co_await std::move(pending);
        checked(reply);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        finishWithError(QStringLiteral("Update failed"), true);
        co_return;
    }
    finishWithMessage(QStringLiteral("同义词组已更新"), true);
    context.invalidateSynonymGroups(language);
}

QCoro::Task<> DictionaryOperationNotifier::deleteSynonymGroup(QString groupId, QString language)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    bool failed = false;
    try {
        auto client = context.requireClient();
        fa::DeleteSynonymGroupRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_group_id(groupId.toStdString());
        request.set_language(language.toStdString());
        auto pending = client->deleteSynonymGroup(std::move(request), kVocabularyTimeout);
        const auto reply = co_await std::move(pending);
        checked(reply);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        finishWithError(QStringLiteral("Delete failed"), true);
        co_return;
    }
    finishWithMessage(QStringLiteral("同义词组已删除"), true);
    context.invalidateSynonymGroups(language);
}

} // namespace tolvane
