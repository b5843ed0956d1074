/*
 * Sends dictionary and entry writes to the facade and turns each outcome into one
 * DictionaryOperationState. The public methods here build a closure that fills and sends one
 * request, and pass it to runWrite with a WriteReport and an invalidation. runWrite awaits the
 * closure, catches what it throws, publishes a message or an error, and runs the invalidation only
 * after a success. An empty batch is the exception: it reports its error without reaching
 * runWrite. The writes share a single state, so a loading and a quiet one can overlap on it.
 */
#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "features/analysis_assets/domain/dictionary_text_parsing.h"
#include "features/analysis_assets/state/dictionary_reply_check.h"

#include "core/async/error_text.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_text.h"

#include <QPointer>

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kDictionaryTimeout{10};
constexpr std::chrono::seconds kEntryTimeout{20};

const TaggedLogger& operationLog()
{
    static const TaggedLogger log(QStringLiteral("DictionaryOperation"));
    return log;
}

fa::DictionaryEntry entryOf(const QString& word, const std::optional<QString>& pos, double weight)
{
    fa::DictionaryEntry entry;
    entry.set_word(word.toStdString());
    entry.set_pos(pos.value_or(QString()).toStdString());
    entry.set_weight(weight);
    return entry;
}

// An entry write changes both the language's dictionary list (its counts) and the entry lists.
std::function<void(const DictionaryOperationNotifier::Context&)> dictionariesAndEntriesOf(QString language)
{
    return [language = std::move(language)](const DictionaryOperationNotifier::Context& context) {
        context.invalidateDictionaries(language);
        context.invalidateDictionaryEntries();
    };
}

} // namespace

// Needs a non-null exception_ptr, as rethrowing a null one is undefined; runWrite tests it before
// calling. The rethrow makes the failure the current exception, which describeError and
// publicErrorMessage then receive.
QString dictionaryFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        // An exception's own text (a library's, the channel's) is English whatever the language:
        // the log's, not the screen's.
        operationLog().w(QStringLiteral("write failed: ") + describeError(std::current_exception()));
        return publicErrorMessage(std::current_exception());
    }
}

void DictionaryOperationNotifier::startLoading()
{
    setState({true, QString(), QString()});
}

// Starts from a copy of the current state and lowers isLoading only for a loading write. If a
// create is running and a quiet toggle finishes first, the state goes from {true, "", ""} to
// {true, "词典已启用", ""} and the progress stays until the create ends.
void DictionaryOperationNotifier::finishWithMessage(QString message, bool loading)
{
    DictionaryOperationState next = state();
    if (loading)
        next.isLoading = false;
    next.message = std::move(message);
    next.error.clear();
    setState(next);
}

// Sets the error and clears the message, so the two are not filled together. The log line comes
// first because the text is moved into the state further down.
void DictionaryOperationNotifier::finishWithError(QString error, bool loading)
{
    operationLog().w(QStringLiteral("operation failed: ") + error);
    DictionaryOperationState next = state();
    if (loading)
        next.isLoading = false;
    next.error = std::move(error);
    next.message.clear();
    setState(next);
}

// The parameters are taken by value so that they live in this coroutine's frame across the wait.
// `call` depends on it: the closures passed in are coroutines that reach their captures through
// the closure object, which must outlive them.
QCoro::Task<> DictionaryOperationNotifier::runWrite(WriteReport report,
    std::function<QCoro::Task<QString>(const Context&)> call, std::function<void(const Context&)> invalidate)
{
    // The notifier can be destroyed while the reply is pending, and QPointer then turns null.
    QPointer<DictionaryOperationNotifier> self(this);
    // A copy, since the suspended closure holds a reference to it, and a reference to context_
    // would dangle once the notifier is gone.
    const Context context = context_;
    if (report.loading)
        startLoading();
    std::exception_ptr failure;
    QString message;
    try {
        // The call sits inside the try along with the co_await, so a throw from requireClient also
        // ends as an error in the state and not in the caller.
        auto sending = call(context);
        message = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // A destroyed notifier also skips the invalidation, even when the write itself succeeded.
    if (!self)
        co_return;
    if (failure) {
        // With withCause the public text is appended to the prefix, which is why those prefixes
        // end in a colon and a space. Without it dictionaryFailureText is not called and the fixed
        // text stands alone.
        finishWithError(report.withCause ? report.failureText + dictionaryFailureText(failure) : report.failureText,
            report.loading);
        co_return;
    }
    finishWithMessage(std::move(message), report.loading);
    invalidate(context);
}

QCoro::Task<> DictionaryOperationNotifier::createDictionary(QString name, QString language,
    std::optional<QString> description)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.create_failed", "创建失败: "), .withCause = true},
        [name, language, description](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::UpsertDictionaryRequest request;
            // The space is read as the request is built, so a later switch of space does not
            // redirect this write.
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_name(name.toStdString());
            request.set_language(language.toStdString());
            request.set_description(description.value_or(QString()).toStdString());
            auto pending = client->upsertDictionary(std::move(request), kDictionaryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.dictionary.created", "词典创建成功");
        },
        [language](const Context& context) { context.invalidateDictionaries(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::deleteDictionary(QString dictionaryId, QString language)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.delete_failed_plain", "删除失败")},
        [dictionaryId](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::DeleteDictionaryRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            auto pending = client->deleteDictionary(std::move(request), kDictionaryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.dictionary.deleted", "词典已删除");
        },
        [language](const Context& context) { context.invalidateDictionaries(language); });
    co_await std::move(writing);
}

// Quiet write: isLoading is neither raised nor lowered, so a toggle does not disturb the progress
// of another operation. `enabled` is the wanted value, not a flip, and it also picks the notice.
QCoro::Task<> DictionaryOperationNotifier::updateDictionaryEnabled(QString dictionaryId, bool enabled,
    QString language)
{
    auto writing = runWrite({.loading = false, .failureText = t("text_analysis.write.update_failed", "更新失败")},
        [dictionaryId, enabled](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::UpdateDictionaryEnabledRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            request.set_enabled(enabled);
            auto pending = client->updateDictionaryEnabled(std::move(request), kDictionaryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return enabled ? t("text_analysis.dictionary.enabled_notice", "词典已启用")
                              : t("text_analysis.dictionary.disabled_notice", "词典已禁用");
        },
        [language](const Context& context) { context.invalidateDictionaries(language); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::addDictionaryEntry(QString dictionaryId, QString language,
    std::optional<QString> pos, QString word, double weight)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.add_failed", "添加失败: "), .withCause = true},
        [dictionaryId, pos, word, weight](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::AddDictionaryEntriesRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            request.set_skip_existing(true);
            *request.add_entries() = entryOf(word, pos, weight);
            auto pending = client->addDictionaryEntries(std::move(request), kEntryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.dictionary.entry_added", "词条已添加");
        },
        dictionariesAndEntriesOf(language));
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::batchAddDictionaryEntries(QString text, QString dictionaryId,
    QString language)
{
    const auto entries = parseBatchDictionaryLines(text);
    if (entries.isEmpty()) {
        // The state passes through {true, "", ""} before it becomes {false, "", error}. Trying the
        // same bad text twice therefore gives a change each time, where setting the error alone
        // would set a state equal to the one already there.
        startLoading();
        finishWithError(t("text_analysis.dictionary.no_valid_entries", "未能解析出有效词条"), true);
        co_return;
    }
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.batch_add_failed", "批量添加失败: "), .withCause = true},
        [entries, dictionaryId](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::AddDictionaryEntriesRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            request.set_skip_existing(true);
            for (const auto& entry : entries)
                *request.add_entries() = entry;
            auto pending = client->addDictionaryEntries(std::move(request), kEntryTimeout);
            const auto reply = co_await std::move(pending);
            checkedDictionaryReply(reply);
            // With 3 added and 2 updated the message says 5; an entry the reply counts in neither
            // figure is left out. tr is qualified because inside a member of a QObject the plain
            // name finds QObject::tr first.
            co_return tolvane::tr(QStringLiteral("text_analysis.dictionary.batch_done"), QStringLiteral("已处理 {count} 条词条"),
                {{QStringLiteral("count"), reply.added_count() + reply.updated_count()}});
        },
        dictionariesAndEntriesOf(language));
    co_await std::move(writing);
}

// The request carries no former word, only dictionaryId and the entry as it should be. There is no
// language parameter because only the entry lists are reloaded.
QCoro::Task<> DictionaryOperationNotifier::updateDictionaryEntry(QString dictionaryId, std::optional<QString> pos,
    QString word, double weight)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.update_failed", "更新失败")},
        [dictionaryId, pos, word, weight](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::UpdateDictionaryEntryRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            *request.mutable_entry() = entryOf(word, pos, weight);
            auto pending = client->updateDictionaryEntry(std::move(request), kEntryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.dictionary.entry_updated", "词条已更新");
        },
        [](const Context& context) { context.invalidateDictionaryEntries(); });
    co_await std::move(writing);
}

// The word goes out as a list of one, with no pos to narrow it. The language serves only the
// reload of the dictionary list and is not part of the request.
QCoro::Task<> DictionaryOperationNotifier::removeDictionaryEntry(QString dictionaryId, QString language, QString word)
{
    auto writing = runWrite({.loading = false, .failureText = t("text_analysis.write.delete_failed_plain", "删除失败")},
        [dictionaryId, word](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::RemoveDictionaryEntriesRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_dictionary_id(dictionaryId.toStdString());
            request.add_words(word.toStdString());
            auto pending = client->removeDictionaryEntries(std::move(request), kEntryTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return t("text_analysis.dictionary.entry_deleted", "词条已删除");
        },
        dictionariesAndEntriesOf(language));
    co_await std::move(writing);
}

} // namespace tolvane
