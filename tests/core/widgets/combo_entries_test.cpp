// A drop-down's entries set again keep it showing the entry of the value it showed, while that
// value is still offered; so a choice bound beside entries worded in the table in force survives
// a switch of language, whichever of the two bindings hears the switch first.

#include "core/widgets/input/combo_entries.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/widgets/binding/bound_part.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

const QList<ComboEntry> kShown{{QStringLiteral("Auto"), QStringLiteral("auto")}, {QStringLiteral("Mic"), QStringLiteral("mic")},
    {QStringLiteral("USB"), QStringLiteral("usb")}};

TEST(ComboEntries, EntriesSetAgainKeepTheEntryOfTheValueShownWhileItIsOffered)
{
    const struct {
        const char* what;
        QList<ComboEntry> next;
        QVariant shown;
    } cases[] = {
        {"worded anew", {{QStringLiteral("自动"), QStringLiteral("auto")}, {QStringLiteral("麦克风"), QStringLiteral("mic")},
                            {QStringLiteral("USB"), QStringLiteral("usb")}},
            QStringLiteral("usb")},
        {"one put before it", {{QStringLiteral("Desk"), QStringLiteral("desk")}, kShown[0], kShown[1], kShown[2]}, QStringLiteral("usb")},
        {"one taken before it", {kShown[0], kShown[2]}, QStringLiteral("usb")},
        {"its own gone", {kShown[0], kShown[1]}, QStringLiteral("auto")},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.what);
        QComboBox box;
        setComboEntries(&box, kShown);
        box.setCurrentIndex(2);
        QSignalSpy told(&box, &QComboBox::currentIndexChanged);
        setComboEntries(&box, change.next);
        EXPECT_EQ(box.currentData(), change.shown);
        EXPECT_EQ(told.count(), 0) << "filling tells no choice";
    }
}

class Table final : public TranslationTable {
public:
    explicit Table(QHash<QString, QString> texts) : texts_(std::move(texts)) {}
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>& fallback) const override
    {
        return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
    }

private:
    QHash<QString, QString> texts_;
};

// The choice is bound after the entries, so it hears a switch of language first: the entries,
// worded again after it, must not take the choice back to the first entry.
TEST(ComboEntries, AChoiceBoundBesideWordedEntriesOutlivesASwitchOfLanguage)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(std::make_shared<Table>(QHash<QString, QString>{{QStringLiteral("auto"), QStringLiteral("自动")}}));
    QComboBox box;
    const QString chosen = QStringLiteral("usb");
    bindValue(&box, {}, [] {
            return QList<ComboEntry>{{tr(QStringLiteral("auto")), QStringLiteral("auto")}, {QStringLiteral("USB"), QStringLiteral("usb")}};
        },
        &setComboEntries);
    bindValue(&box, {}, [&box, &chosen] { return box.findData(chosen); }, &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    ASSERT_EQ(box.currentData(), QVariant(chosen));

    setEffectiveTranslationTable(std::make_shared<Table>(QHash<QString, QString>{{QStringLiteral("auto"), QStringLiteral("Automatic")}}));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&box, &change);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Automatic"));
    EXPECT_EQ(box.currentData(), QVariant(chosen));
}

}  // namespace
