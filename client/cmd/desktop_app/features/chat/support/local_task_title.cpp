/*
 * Searches a conversation from its end for the request worth a title, then reduces that text to a
 * short label in fixed steps: whitespace, list markers, quotes, length. The functions keep no
 * state between calls except patterns and a word list built on first use. An empty result means
 * there is no title, and callers have to test for it. canAutoNameThread is a separate gate on the
 * stored thread, meant to be asked right before a rename.
 */
#include "features/chat/support/local_task_title.h"

#include <QRegularExpression>

#include <array>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr qsizetype kMaxTitleCodePoints = 30;

// Unicode-aware \s, as the titles of CJK prompts carry ideographic spaces; digits stay ASCII.
constexpr auto kTitleOptions = QRegularExpression::UseUnicodePropertiesOption;

const QRegularExpression& whitespaceRun()
{
    static const QRegularExpression pattern(QStringLiteral("[\\s\\x{0000}-\\x{001F}\\x{007F}]+"), kTitleOptions);
    return pattern;
}

const QRegularExpression& listPrefix()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[#>*+\\-]+\\s*|[0-9]+[.)、]\\s*)"), kTitleOptions);
    return pattern;
}

const QRegularExpression& surroundingQuotes()
{
    static const QString quotes = QStringLiteral("[\"'\\x{2018}\\x{2019}\\x{201C}\\x{201D}\\x{300C}\\x{300D}\\x{300E}\\x{300F}]+");
    static const QRegularExpression pattern(QStringLiteral("^%1|%1$").arg(quotes), kTitleOptions);
    return pattern;
}

QString withoutLeadingSpace(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// The comparison is exact and case-sensitive, which is why both English spellings are listed; the
// caller trims the title first.
bool isPlaceholderTitle(const QString& title)
{
    static const std::array<QString, 5> placeholders{QStringLiteral("新任务"), QStringLiteral("新任務"),
        QStringLiteral("New task"), QStringLiteral("New Task"), QString()};
    return std::find(placeholders.begin(), placeholders.end(), title) != placeholders.end();
}

} // namespace

std::optional<ConversationMessage> completedTitleSource(const std::vector<ConversationMessage>& messages)
{
    auto answer = std::find_if(messages.rbegin(), messages.rend(), [](const ConversationMessage& message) {
        return message.role == ConversationRole::assistant && message.status == ConversationStatus::completed;
    });
    if (answer == messages.rend())
        return std::nullopt;
    // In a reverse search the next element is the older one, so this finds the request before the
    // answer. For user A, completed answer, user B, unfinished answer, the result is A.
    auto request = std::find_if(std::next(answer), messages.rend(),
        [](const ConversationMessage& message) { return message.role == ConversationRole::user; });
    if (request == messages.rend())
        return std::nullopt;
    return *request;
}

QString buildLocalTaskTitle(const QString& text)
{
    QString title = text;
    title.replace(whitespaceRun(), QStringLiteral(" "));
    title = title.trimmed();
    // Markers can be nested, so one is peeled per pass until nothing changes: "> 1. - Fix" becomes
    // "1. - Fix", then "- Fix", then "Fix".
    while (!title.isEmpty()) {
        QString shortened = title;
        shortened.remove(listPrefix());
        shortened = withoutLeadingSpace(shortened);
        if (shortened == title)
            break;
        title = shortened;
    }
    title.remove(surroundingQuotes());
    title = title.trimmed();
    if (title.isEmpty())
        return {};

    // Counting code points instead of UTF-16 units keeps a cut from splitting a surrogate pair.
    const QList<uint> codePoints = title.toUcs4();
    if (codePoints.size() <= kMaxTitleCodePoints)
        return title;
    // One place is kept for the ellipsis: 31 code points become 29 plus "…", while exactly 30 stay
    // whole.
    const auto kept = codePoints.mid(0, kMaxTitleCodePoints - 1);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size()) + QChar(0x2026);
}

bool canAutoNameThread(const llm::Thread& thread, const QString& projectId, const QString& threadId)
{
    return QString::fromStdString(thread.project_id()) == projectId
        && QString::fromStdString(thread.thread_id()) == threadId && thread.parent_thread_id().empty()
        && thread.kind() == llm::THREAD_KIND_USER && thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ACTIVE
        && thread.version() > 0 && isPlaceholderTitle(QString::fromStdString(thread.title()).trimmed());
}

} // namespace tolvane
