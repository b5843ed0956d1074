/*
 * Cleans a message in passes that each work on the result of the one before: tagged tool-call
 * blocks go first, then fenced blocks holding analysis JSON, and last the whole remainder if it is
 * nothing but such JSON. Both JSON passes share one test, looksLikeAnalysisPayload, which parses
 * the text and then looks for known tool names or typical result keys. Prose and ordinary code
 * fences fail that test and are kept.
 */
#include "features/chat/support/message_sanitizer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

constexpr auto kPatternOptions = QRegularExpression::MultilineOption;

const QRegularExpression& dsmlToolCallsBlock()
{
    // The bars are U+FF5C, as the model writes them.
    static const QRegularExpression pattern(
        QString::fromUtf8("<｜｜DSML｜｜tool_calls>[\\s\\S]*?</｜｜DSML｜｜tool_calls>"), kPatternOptions);
    return pattern;
}

const QRegularExpression& xmlToolCallsBlock()
{
    // The lazy match ends at the first closing tag, so text between two blocks survives. [\s\S] is
    // used because a plain dot does not match line breaks.
    static const QRegularExpression pattern(QStringLiteral("<tool_calls>[\\s\\S]*?</tool_calls>"), kPatternOptions);
    return pattern;
}

const QRegularExpression& fencedCodeBlock()
{
    static const QRegularExpression pattern(QStringLiteral("```[^\\n]*\\n[\\s\\S]*?```"), kPatternOptions);
    return pattern;
}

const std::array<QString, 5>& analysisToolNames()
{
    static const std::array<QString, 5> names{QStringLiteral("analyze_text_entities"),
        QStringLiteral("extract_relations"), QStringLiteral("parse_dependencies"),
        QStringLiteral("search_kb_by_entity"), QStringLiteral("graph_neighbors")};
    return names;
}

bool isAnalysisPayloadKey(const QString& key)
{
    static const std::array<QString, 15> keys{QStringLiteral("analysis_asset_fingerprint"),
        QStringLiteral("dependencies"), QStringLiteral("dependency"), QStringLiteral("entities"),
        QStringLiteral("entity_aliases"), QStringLiteral("keywords"), QStringLiteral("language"),
        QStringLiteral("noun_phrases"), QStringLiteral("pos_tag"), QStringLiteral("relations"),
        QStringLiteral("sentences"), QStringLiteral("terms"), QStringLiteral("token_type"),
        QStringLiteral("tokens"), QStringLiteral("triples")};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool isAnalysisToolName(const QString& lowered)
{
    const auto& names = analysisToolNames();
    return std::find(names.begin(), names.end(), lowered) != names.end();
}

// Decides by shape whether parsed JSON is a tool result. An object counts if it names an analysis
// tool, has at least two known keys, or holds a value that counts itself. {"language":"en"} has
// one key and is kept, while {"result":{"tokens":[],"terms":[]}} matches through its inner object.
bool isAnalysisJsonPayload(const QJsonValue& value)
{
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        // all_of is true for an empty list, so without this check a plain [] would be taken for a
        // payload.
        if (list.isEmpty())
            return false;
        return std::all_of(list.begin(), list.end(), [](const QJsonValue& item) { return isAnalysisJsonPayload(item); });
    }
    if (!value.isObject())
        return false;
    const QJsonObject map = value.toObject();
    int payloadKeys = 0;
    bool toolMatch = false;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString key = it.key().toLower();
        if (isAnalysisPayloadKey(key))
            ++payloadKeys;
        const bool namesTool = key == u"tool" || key == u"tool_name" || key == u"name";
        if (namesTool && it.value().isString() && isAnalysisToolName(it.value().toString().toLower()))
            toolMatch = true;
    }
    if (toolMatch || payloadKeys >= 2)
        return true;
    return std::any_of(map.begin(), map.end(), [](const QJsonValue& item) { return isAnalysisJsonPayload(item); });
}

} // namespace

QString MessageSanitizer::visibleContent(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    result.remove(dsmlToolCallsBlock());
    result.remove(xmlToolCallsBlock());
    // Fences are handled before the whole-text test, which expects bare JSON and would reject text
    // starting with a fence.
    result = stripAnalysisBlocks(result);
    result = stripIfOnlyAnalysisPayload(result);
    return result.trimmed();
}

QString MessageSanitizer::stripAnalysisBlocks(const QString& text)
{
    QString result;
    qsizetype copied = 0;
    auto matches = fencedCodeBlock().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // A kept fence does not move the copied offset, so it is carried along with the prose
        // around it in the next slice.
        if (!looksLikeAnalysisPayload(unwrapFencedCode(match.captured())))
            continue;
        // For a payload fence spanning 40 to 70 in a text of 100, this appends 0 to 40, and the
        // tail after the loop adds 70 to 100.
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString MessageSanitizer::stripIfOnlyAnalysisPayload(const QString& text)
{
    const QString trimmed = text.trimmed();
    // It is all or nothing here: JSON with a sentence before or after it does not parse as a whole
    // and is returned unchanged.
    if (trimmed.isEmpty() || looksLikeAnalysisPayload(trimmed))
        return {};
    return text;
}

bool MessageSanitizer::looksLikeAnalysisPayload(const QString& text)
{
    // Only JSON can be a payload: an answer that merely names an analysis tool in a sentence, or
    // shows code that calls one, is the model talking to the user and stays.
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'{') && !trimmed.startsWith(u'['))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    // JSON that is cut off or malformed is treated as normal text and stays visible.
    if (error.error != QJsonParseError::NoError)
        return false;
    const QString lowered = trimmed.toLower();
    // Once the text is known to be JSON, a tool name anywhere in it is enough, whether as a key, a
    // value or part of a longer string.
    for (const auto& name : analysisToolNames()) {
        if (lowered.contains(name))
            return true;
    }
    return isAnalysisJsonPayload(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}

QString MessageSanitizer::unwrapFencedCode(const QString& block)
{
    // The two-character break comes first in the alternation, so a CRLF gives one split and no
    // empty line in between.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = block.trimmed().split(lineBreak);
    if (lines.size() < 2)
        return block;
    QStringView closing = lines.last();
    while (!closing.isEmpty() && closing.last().isSpace())
        closing.chop(1);
    if (!QStringView(lines.first()).trimmed().startsWith(u"```") || !closing.endsWith(u"```"))
        return block;
    // Drops the first and last line, which hold the fences: "```json", "{}", "```" leaves "{}".
    return lines.mid(1, lines.size() - 2).join(u'\n');
}

} // namespace tolvane
