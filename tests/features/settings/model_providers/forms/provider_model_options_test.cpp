// What a typed query keeps of the model field's suggestions, and their automation keys.
#include "features/settings/model_providers/forms/provider_model_options.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Reduces the options to their ids in the order returned, so the table checks both order and
// repeated entries.
QStringList ids(const QList<ProviderModelOption>& options)
{
    QStringList out;
    for (const ProviderModelOption& option : options)
        out.append(option.modelId);
    return out;
}

TEST(ProviderModelOptions, MatchingTable)
{
    const QList<ProviderModelOption> options = {{QStringLiteral("GPT-Large"), {}},
        {QStringLiteral("chat-1"), QStringLiteral("Fast Chat")},
        // Same id again: skipped although only this label matches "vision".
        {QStringLiteral("chat-1"), QStringLiteral("Vision")},
        {QStringLiteral("embed"), QStringLiteral("Text Vectors")}};
    struct Case {
        const char* query;
        QStringList expected;
    };
    // A query matches anywhere in the id or the label, ignoring case: ARG is found inside
    // GPT-Large, and vec finds embed through its label Text Vectors. The empty query keeps all
    // distinct ids, three out of four options, in their original order.
    const Case cases[] = {
        {"", {"GPT-Large", "chat-1", "embed"}},
        {"gpt", {"GPT-Large"}},
        {"ARG", {"GPT-Large"}},
        {"fast", {"chat-1"}},
        {"vision", {}},
        {"t", {"GPT-Large", "chat-1", "embed"}},
        {"vec", {"embed"}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(matchProviderModelOptions(options, QString::fromUtf8(c.query))), c.expected) << c.query;
}

TEST(ProviderModelOptions, KeysEncodeBothPartsAsUriComponents)
{
    EXPECT_EQ(providerModelOptionKey(QStringLiteral("create_openai"), QStringLiteral("gpt-4o")),
        QStringLiteral("provider_model_create_openai_gpt-4o"));
    // The space becomes %20, the slash %2F and the colon %3A, while parentheses stay. The
    // underscores that join the parts are added outside the encoding.
    EXPECT_EQ(providerModelOptionKey(QStringLiteral("edit_p 1"), QStringLiteral("org/model:7b(q4)")),
        QStringLiteral("provider_model_edit_p%201_org%2Fmodel%3A7b(q4)"));
}

} // namespace
} // namespace tolvane
