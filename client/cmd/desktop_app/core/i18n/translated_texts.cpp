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
};

struct Registry {
    QMutex mutex;
    QHash<QString, Origin> plain;
    QHash<QString, Origin> withArgs;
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

}  // namespace

void TranslatedTexts::remember(const QString& text, const QString& key, const std::optional<QString>& fallback,
                               const TrArgs& args)
{
    if (!hasWords(text)) {
        return;
    }
    Registry& r = registry();
    // Views may translate on worker threads (formatters of reports, exports).
    QMutexLocker lock(&r.mutex);
    if (args.isEmpty()) {
        r.plain.insert(text, Origin{key, fallback, {}});
        return;
    }
    if (!r.withArgs.contains(text)) {
        r.argOrder.enqueue(text);
        while (r.argOrder.size() > kArgTextLimit) {
            r.withArgs.remove(r.argOrder.dequeue());
        }
    }
    r.withArgs.insert(text, Origin{key, fallback, args});
}

std::optional<QString> TranslatedTexts::retranslate(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    Origin origin;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        auto found = r.plain.constFind(text);
        if (found == r.plain.constEnd()) {
            found = r.withArgs.constFind(text);
            if (found == r.withArgs.constEnd()) {
                return std::nullopt;
            }
        }
        origin = *found;
    }
    // tr() remembers the new text under the same origin.
    return tolvane::tr(origin.key, origin.fallback, origin.args);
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
