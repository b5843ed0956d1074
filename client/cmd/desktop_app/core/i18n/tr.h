#pragma once

// Translation lookup used by every view and service:
//
//   label->setText(tr("settings.language.changed", QStringLiteral("语言已切换")));
//   tr("update.progress", QStringLiteral("已下载 {percent}%"), {{"percent", 42}});
//
// The text comes from the translation table in force; without one (early start-up, tests) the
// fallback, else the key, is returned with its {name} placeholders filled.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace tolvane {

// Named placeholder values, applied in this order.
using TrArgs = QList<QPair<QString, QVariant>>;

// Chooses the forms of counted nouns ("{count, plural, one {# file} other {# files}}", see
// plural_forms.h), then replaces every "{name}" by the text of its value in one pass over the
// text: a value is never searched for placeholders itself. Unknown placeholders stay; an invalid
// value is written "null"; of two arguments with one name, the first counts.
QString replaceArgs(QString text, const TrArgs& args);

// The table in force, installed by the translation service when it has loaded one.
class TranslationTable {
public:
    virtual ~TranslationTable() = default;
    virtual QString translate(const QString& key, const TrArgs& args,
                              const std::optional<QString>& fallback) const = 0;
};

void setEffectiveTranslationTable(std::shared_ptr<const TranslationTable> table);
// The table of the calling thread: its own while a ThreadTranslationTable lives there, else the
// one in force.
std::shared_ptr<const TranslationTable> effectiveTranslationTable();

// Words the texts of the calling thread in `table` while it lives; the other threads keep the
// table in force. The UI thread reads its windows in another language for a moment this way,
// while workers, which word texts too, carry on in the user's.
class ThreadTranslationTable {
public:
    explicit ThreadTranslationTable(std::shared_ptr<const TranslationTable> table);
    ~ThreadTranslationTable();
    ThreadTranslationTable(const ThreadTranslationTable&) = delete;
    ThreadTranslationTable& operator=(const ThreadTranslationTable&) = delete;

private:
    std::optional<std::shared_ptr<const TranslationTable>> previous_;
};

QString tr(const QString& key, const std::optional<QString>& fallback = std::nullopt,
           const TrArgs& args = {});

}  // namespace tolvane
