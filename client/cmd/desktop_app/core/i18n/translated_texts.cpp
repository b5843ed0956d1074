#include "core/i18n/translated_texts.h"

#include <QHash>
#include <QMutex>
#include <QQueue>

#include <algorithm>

namespace tolvane {

namespace {

struct Origin {
    QString key;
    std::optional<QString> fallback;
    TrArgs args;
    bool operator==(const Origin& other) const
    {
        return key == other.key && fallback == other.fallback && args == other.args;
    }
};

// Every distinct origin that produced a text, in the order first seen: two keys may read the same
// in one language ("设置" is both the settings page's title and a button's "Set").
using Origins = QList<Origin>;

struct Registry {
    QMutex mutex;
    QHash<QString, Origins> plain;
    QHash<QString, Origins> withArgs;
    QQueue<QString> argOrder;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// Numbers and signs ("0", "—", "3/4") read the same in every language, and taking one for the
// output of some key would turn an unrelated "0" into that key's text.
bool hasWords(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

void addOrigin(Origins& origins, Origin origin)
{
    if (!origins.contains(origin)) {
        origins.append(std::move(origin));
    }
}

// The copy of an equal text handed out before, else `text` itself, which becomes that copy.
QString keptCopy(const Registry& r, const QString& text)
{
    if (const auto found = r.plain.constFind(text); found != r.plain.constEnd()) {
        return found.key();
    }
    if (const auto found = r.withArgs.constFind(text); found != r.withArgs.constEnd()) {
        return found.key();
    }
    return text;
}

// The origins that made `text`: among the texts without values, or also among those with them.
// Only the copy tr() handed out counts; an equal text from anywhere else has no origin.
std::optional<Origins> originsOf(const QString& text, bool withValues)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto given = [&](const QHash<QString, Origins>& texts) -> std::optional<Origins> {
        const auto found = texts.constFind(text);
        if (found == texts.constEnd() || found.key().constData() != text.constData()) {
            return std::nullopt;
        }
        return *found;
    };
    if (auto origins = given(r.plain)) {
        return origins;
    }
    return withValues ? given(r.withArgs) : std::nullopt;
}

// Where the origins now read differently, the text most of them give wins. On a tie the text
// stays as it is when one of its keys still gives it ("CPU" is a tab's fixed name and, in
// English only, a page's title), else the one seen first wins, which is the shell's (the
// sidebar and top bar are built before any page).
QString mostGiven(const QList<QString>& texts, const QString& shown)
{
    QHash<QString, int> votes;
    for (const QString& text : texts) {
        ++votes[text];
    }
    QString chosen = texts.front();
    for (const QString& candidate : texts) {
        const int margin = votes.value(candidate) - votes.value(chosen);
        if (margin > 0 || (margin == 0 && candidate == shown)) {
            chosen = candidate;
        }
    }
    return chosen;
}

// The new text of a text made without values, or nothing; for values inside other texts.
std::optional<QString> retranslatePlain(const QString& text)
{
    const std::optional<Origins> origins = originsOf(text, false);
    if (!origins) {
        return std::nullopt;
    }
    QList<QString> texts;
    for (const Origin& origin : *origins) {
        texts.append(tolvane::tr(origin.key, origin.fallback, {}));
    }
    return mostGiven(texts, text);
}

}  // namespace

QString TranslatedTexts::remember(const QString& text, const QString& key, const std::optional<QString>& fallback,
                                  const TrArgs& args)
{
    if (!hasWords(text)) {
        return text;
    }
    Registry& r = registry();
    // Views may translate on worker threads (formatters of reports, exports).
    QMutexLocker lock(&r.mutex);
    const QString copy = keptCopy(r, text);
    if (args.isEmpty()) {
        addOrigin(r.plain[copy], Origin{key, fallback, {}});
        return copy;
    }
    if (!r.withArgs.contains(copy)) {
        r.argOrder.enqueue(copy);
        while (r.argOrder.size() > kArgTextLimit) {
            r.withArgs.remove(r.argOrder.dequeue());
        }
    }
    addOrigin(r.withArgs[copy], Origin{key, fallback, args});
    return copy;
}

std::optional<QString> TranslatedTexts::retranslate(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<Origins> origins = originsOf(text, true);
    if (!origins) {
        return std::nullopt;
    }
    // tr() remembers each new text under its origin, so a switch back finds them all again.
    QList<QString> texts;
    for (const Origin& origin : *origins) {
        // A value that is itself a translated text ("完整版" in "版本 {version}（{flavor}）")
        // follows the switch too.
        TrArgs args = origin.args;
        for (auto& [name, value] : args) {
            if (value.typeId() == QMetaType::QString) {
                if (auto translated = retranslatePlain(value.toString())) {
                    value = *translated;
                }
            }
        }
        texts.append(tolvane::tr(origin.key, origin.fallback, args));
    }
    return mostGiven(texts, text);
}

void TranslatedTexts::clear()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.plain.clear();
    r.withArgs.clear();
    r.argOrder.clear();
}

}  // namespace tolvane
