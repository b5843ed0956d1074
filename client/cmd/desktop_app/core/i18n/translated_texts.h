#pragma once

// Remembers which key (and placeholder values) produced each text handed out by tr(), so that a
// text already on screen can be looked up again in another language:
//
//   label->setText(tr("settings.title", QStringLiteral("设置")));
//   ... the language changes ...
//   if (auto again = TranslatedTexts::retranslate(label->text())) label->setText(*again);
//
// Views build most texts once; after a language switch these are the only way back from a shown
// text to its key. Texts without placeholders are bounded by the tables' keys; texts with
// placeholder values (counts, names) are kept for the most recent few thousand only.
//
// Equal characters are not enough to call a shown text translated: a label fixed in English
// ("Load failed", "CPU") may read exactly like some key's text. tr() therefore hands out one
// shared copy of each text per key (and values), and only a shown text that is such a copy
// (QString shares its characters with every copy of it) is looked up again, by the key of that
// copy; a text built anywhere else stays. Two keys that read the same ("设置" is the settings
// page's title and a button's "Set") so keep apart after a switch.

#include "core/i18n/tr.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

class TranslatedTexts {
public:
    // Called by tr() for every text it returns; tr() returns the copy this gives back, which is
    // the one kept for the same text of the same key and values.
    static QString remember(const QString& text, const QString& key, const std::optional<QString>& fallback,
                            const TrArgs& args);
    // The same key's text in the table now in force, or nothing when `text` did not come from tr()
    // or join() (or came from them too long ago). The new text is remembered too, so a switch back
    // works. Values and parts that are such texts themselves follow as well.
    static std::optional<QString> retranslate(const QString& text);
    // `text` in the table now in force when it came from tr() or join(), else as it is: for a view
    // that keeps a text to write it again later (at a theme change, a resize), worded anew on the
    // LanguageChange event.
    static QString reworded(const QString& text);
    // `parts` joined by `separator`, kept so that a switch joins the parts again in the new
    // language: a part or separator that came from tr() (or join()) follows, the others stay.
    // Views put a line together from texts of the tables with this, rather than with '+'.
    static QString join(const QStringList& parts, const QString& separator);
    // The same with a separator of the tables, looked up again by its key on a switch.
    static QString join(const QStringList& parts, const QString& separatorKey, const QString& separatorFallback);
    // The keys `text` was worded from when it came from tr() or join(): its own, then those of the
    // texts among its values and parts, at any depth ("拆分失败：{error}" holding "找不到文件 {name}").
    static QStringList keysOf(const QString& text);
    // Forgets the texts with placeholder values and the joined texts that nothing outside the
    // registry holds any more (a cleared list's rows took their labels with them): such a copy can
    // never be shown again, so it cannot be asked about. A list of thousands leaves thousands of
    // them, spread over the heap between what the rows freed, so that the pages they sit on stay
    // with the process; called before the freed heap is given back.
    static void forgetUnshown();
    // Forgets everything (tests).
    static void clear();

    // How many texts with placeholder values, and how many joined texts, are kept.
    static constexpr int kArgTextLimit = 4096;
};

}  // namespace tolvane
