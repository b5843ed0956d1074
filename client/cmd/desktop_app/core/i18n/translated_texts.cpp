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

// One text as handed out for one origin. Two keys may read the same in one language ("设置" is
// both the settings page's title and a button's "Set"); each gets a copy of its own, so a shown
// text tells by its characters' address which key made it.
struct Given {
    QString copy;
    Origin origin;
};
using GivenCopies = QList<Given>;

// A text put together from other texts with a separator: its parts and separator as they were
// handed in, each looked up again on a switch.
struct Joined {
    QString copy;
    QStringList parts;
    QString separator;
    // The separator's key when it is a text of the tables ("、" has no letters for tr() to keep).
    std::optional<Origin> separatorOrigin;
};

// The texts of one kind in the order they came, and the length at which the oldest are looked at.
struct Arrivals {
    QQueue<QString> order;
    qsizetype lookAt = TranslatedTexts::kArgTextLimit;
};

struct Registry {
    QMutex mutex;
    QHash<QString, GivenCopies> plain;
    QHash<QString, GivenCopies> withArgs;
    Arrivals argOrder;
    QHash<QString, QList<Joined>> joined;
    Arrivals joinedOrder;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// A text is told by the address of its characters, which an empty text does not have of its own
// (every empty string shares them). Numbers and signs are kept: "2" in English is "2 个" in
// Chinese, and a "0" made anywhere else has characters at another address.
bool canBeTold(const QString& text)
{
    return !text.isEmpty();
}

// The copy kept for `origin`, made on its first text: characters of its own, never shared with
// the copy of another origin (equal literals may share their static characters).
QString copyFor(GivenCopies& copies, const QString& text, Origin origin)
{
    for (const Given& given : copies) {
        if (given.origin == origin) {
            return given.copy;
        }
    }
    QString copy(text.constData(), text.size());
    copies.append(Given{copy, std::move(origin)});
    return copy;
}

// The origin that made `text`: among the texts without values, or also among those with them.
// Only a copy tr() handed out counts; an equal text from anywhere else has no origin.
std::optional<Origin> originOf(const QString& text, bool withValues)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto given = [&](const QHash<QString, GivenCopies>& texts) -> std::optional<Origin> {
        const auto found = texts.constFind(text);
        if (found == texts.constEnd()) {
            return std::nullopt;
        }
        for (const Given& copy : *found) {
            if (copy.copy.constData() == text.constData()) {
                return copy.origin;
            }
        }
        return std::nullopt;
    };
    if (auto origin = given(r.plain)) {
        return origin;
    }
    return withValues ? given(r.withArgs) : std::nullopt;
}

// The parts and separator `text` was joined from, when it is such a copy.
std::optional<Joined> joinedOf(const QString& text)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto found = r.joined.constFind(text);
    if (found == r.joined.constEnd()) {
        return std::nullopt;
    }
    for (const Joined& joined : *found) {
        if (joined.copy.constData() == text.constData()) {
            return joined;
        }
    }
    return std::nullopt;
}

// Whether a copy handed out is still held outside the registry (a label shows it, a view keeps
// it): the registry's own copy is then shared.
bool stillHeld(const QString& copy)
{
    return !copy.isDetached();
}

// Forgets the oldest texts past the limit, except those still held: a label showing "3 个任务"
// since the session began is still to be worded anew on a switch, however many texts with values
// (progress lines, sizes) came and went since. A held text goes to the back of the queue. When the
// texts held keep the queue past the limit (the names of thousands of listed files), it is looked
// at again once as many again have come, so that each new text costs a share of one look, not a
// look over every text held.
template <class Copies, class Held>
void forgetOldest(QHash<QString, Copies>& texts, Arrivals& arrivals, Held held)
{
    QQueue<QString>& order = arrivals.order;
    if (order.size() <= arrivals.lookAt) {
        return;
    }
    for (qsizetype looked = 0, count = order.size(); order.size() > TranslatedTexts::kArgTextLimit && looked < count;
         ++looked) {
        const QString oldest = order.dequeue();
        const auto found = texts.constFind(oldest);
        if (found != texts.constEnd() && std::any_of(found->cbegin(), found->cend(), held)) {
            order.enqueue(oldest);
        } else {
            texts.remove(oldest);
        }
    }
    arrivals.lookAt = order.size() > TranslatedTexts::kArgTextLimit ? 2 * order.size() : TranslatedTexts::kArgTextLimit;
}

// Texts inside texts are a few levels deep at most ("{error}" of a message that holds a list).
constexpr int kMaxNesting = 8;

// Drops the copies nothing outside the registry holds, and a text once none of its copies is
// left; true when any went.
template <class Copies, class Held>
bool forgetUnheld(QHash<QString, Copies>& texts, Arrivals& arrivals, Held held)
{
    bool forgot = false;
    for (auto text = texts.begin(); text != texts.end();) {
        forgot = text->removeIf([&held](const auto& copy) { return !held(copy); }) > 0 || forgot;
        text = text->isEmpty() ? texts.erase(text) : std::next(text);
    }
    if (forgot) {
        arrivals.order.removeIf([&texts](const QString& text) { return !texts.contains(text); });
        arrivals.order.squeeze();
        arrivals.lookAt = arrivals.order.size() > TranslatedTexts::kArgTextLimit ? 2 * arrivals.order.size() : TranslatedTexts::kArgTextLimit;
        texts.squeeze();
    }
    return forgot;
}

QString joinRemembered(const QStringList& parts, const QString& separator,
                       const std::optional<Origin>& separatorOrigin)
{
    const QString text = parts.join(separator);
    if (!canBeTold(text)) {
        return text;
    }
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QList<Joined>& copies = r.joined[text];
    for (const Joined& joined : copies) {
        if (joined.parts == parts && joined.separator == separator && joined.separatorOrigin == separatorOrigin) {
            return joined.copy;
        }
    }
    if (copies.isEmpty()) {
        r.joinedOrder.order.enqueue(text);
    }
    QString copy(text.constData(), text.size());
    copies.append(Joined{copy, parts, separator, separatorOrigin});
    forgetOldest(r.joined, r.joinedOrder, [](const Joined& joined) { return stillHeld(joined.copy); });
    return copy;
}

std::optional<QString> retranslateNested(const QString& text, int depth);

// `text` again in the table in force if it came from tr() or join(), else as it is.
QString againOrSame(const QString& text, int depth)
{
    return retranslateNested(text, depth).value_or(text);
}

std::optional<QString> retranslateNested(const QString& text, int depth)
{
    if (text.isEmpty() || depth > kMaxNesting) {
        return std::nullopt;
    }
    if (const std::optional<Origin> origin = originOf(text, true)) {
        // A value that is itself a translated text ("完整版" in "版本 {version}（{flavor}）", a
        // failure's message in "无法加载：{error}") follows the switch too. tr() remembers the new
        // text under its origin, so a switch back finds it.
        TrArgs args = origin->args;
        for (auto& [name, value] : args) {
            if (value.typeId() == QMetaType::QString) {
                value = againOrSame(value.toString(), depth + 1);
            }
        }
        return tolvane::tr(origin->key, origin->fallback, args);
    }
    if (const std::optional<Joined> joined = joinedOf(text)) {
        QStringList parts;
        parts.reserve(joined->parts.size());
        for (const QString& part : joined->parts) {
            parts.append(againOrSame(part, depth + 1));
        }
        if (joined->separatorOrigin) {
            const Origin& separator = *joined->separatorOrigin;
            return TranslatedTexts::join(parts, separator.key, separator.fallback.value_or(QString()));
        }
        return TranslatedTexts::join(parts, againOrSame(joined->separator, depth + 1));
    }
    return std::nullopt;
}

void collectKeys(const QString& text, int depth, QStringList& keys)
{
    if (text.isEmpty() || depth > kMaxNesting) {
        return;
    }
    if (const std::optional<Origin> origin = originOf(text, true)) {
        keys.append(origin->key);
        for (const auto& [name, value] : origin->args) {
            if (value.typeId() == QMetaType::QString) {
                collectKeys(value.toString(), depth + 1, keys);
            }
        }
    } else if (const std::optional<Joined> joined = joinedOf(text)) {
        for (const QString& part : joined->parts) {
            collectKeys(part, depth + 1, keys);
        }
    }
}

}  // namespace

QString TranslatedTexts::remember(const QString& text, const QString& key, const std::optional<QString>& fallback,
                                  const TrArgs& args)
{
    if (!canBeTold(text)) {
        return text;
    }
    Registry& r = registry();
    // Views may translate on worker threads (formatters of reports, exports).
    QMutexLocker lock(&r.mutex);
    if (args.isEmpty()) {
        return copyFor(r.plain[text], text, Origin{key, fallback, {}});
    }
    if (!r.withArgs.contains(text)) {
        r.argOrder.order.enqueue(text);
        forgetOldest(r.withArgs, r.argOrder, [](const Given& given) { return stillHeld(given.copy); });
    }
    return copyFor(r.withArgs[text], text, Origin{key, fallback, args});
}

std::optional<QString> TranslatedTexts::retranslate(const QString& text)
{
    return retranslateNested(text, 0);
}

QString TranslatedTexts::reworded(const QString& text)
{
    return retranslateNested(text, 0).value_or(text);
}

QString TranslatedTexts::join(const QStringList& parts, const QString& separator)
{
    return joinRemembered(parts, separator, std::nullopt);
}

QString TranslatedTexts::join(const QStringList& parts, const QString& separatorKey, const QString& separatorFallback)
{
    return joinRemembered(parts, tolvane::tr(separatorKey, separatorFallback),
                          Origin{separatorKey, separatorFallback, {}});
}

QStringList TranslatedTexts::keysOf(const QString& text)
{
    QStringList keys;
    collectKeys(text, 0, keys);
    return keys;
}

void TranslatedTexts::forgetUnshown()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A joined text holds its parts, and a text's values may be texts of the tables: a part or
    // value is held by the record of its whole until that goes, so the look is repeated while it
    // lets some go, as deep as texts nest.
    for (int depth = 0; depth <= kMaxNesting; ++depth) {
        const bool fewerJoined = forgetUnheld(r.joined, r.joinedOrder, [](const Joined& joined) { return stillHeld(joined.copy); });
        const bool fewerWithArgs = forgetUnheld(r.withArgs, r.argOrder, [](const Given& given) { return stillHeld(given.copy); });
        if (!fewerJoined && !fewerWithArgs) {
            break;
        }
    }
}

void TranslatedTexts::clear()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.plain.clear();
    r.withArgs.clear();
    r.argOrder = {};
    r.joined.clear();
    r.joinedOrder = {};
}

}  // namespace tolvane
