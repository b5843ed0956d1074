// A part bound where it is made shows its value at once, follows each change of what it is bound
// to and a switch of language, sets itself only when the value changed, and stops with the part:
// its watch goes with it, and a holder kept for its watchers goes on the next turn.

#include "core/widgets/binding/bound_part.h"

#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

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

int madeFlags = 0;

// A flag kept while a view watches it.
const NotifierProvider<StateHolder<bool>> flagProvider{"boundPartFlagProvider",
    [](Ref&) {
        ++madeFlags;
        return std::make_unique<StateHolder<bool>>(false);
    },
    {}, ProviderLife::whileWatched};

// A label that counts what is written into it.
class CountingLabel final : public QLabel {
public:
    void setText(const QString& text)
    {
        ++sets;
        QLabel::setText(text);
    }
    int sets = 0;
};

// One turn of the event loop: what the container posted (a release of unwatched holders).
void nextTurn()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void switchLanguage(QWidget& window, const QHash<QString, QString>& texts)
{
    setEffectiveTranslationTable(std::make_shared<const Table>(texts));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
}

class BoundPartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TranslatedTexts::clear();
        setEffectiveTranslationTable(nullptr);
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    QWidget window;
    StateHolder<int> count{2};
};

TEST_F(BoundPartTest, ATextFollowsItsValueAndASwitchOfLanguageAndIsSetOnlyWhenItReadsOtherwise)
{
    auto* label = new CountingLabel;
    label->setParent(&window);
    int worked = 0;
    bindText(label, count, [this, &worked] {
        ++worked;
        return tr(QStringLiteral("files.count"), QStringLiteral("{n} 个文件"), {{QStringLiteral("n"), count.state()}});
    });
    EXPECT_EQ(label->text(), QStringLiteral("2 个文件")) << "shown at once";
    EXPECT_EQ(label->sets, 1);

    count.setState(3);
    EXPECT_EQ(label->text(), QStringLiteral("3 个文件"));
    emit count.changed();
    EXPECT_EQ(worked, 3) << "worked out again on each change told";
    EXPECT_EQ(label->sets, 2) << "a value that reads the same is not written again";

    switchLanguage(window, {{QStringLiteral("files.count"), QStringLiteral("{n} files")}});
    EXPECT_EQ(label->text(), QStringLiteral("3 files")) << "the page wrote nothing for the switch";
    count.setState(4);
    EXPECT_EQ(label->text(), QStringLiteral("4 files"));

    delete label;
    const int before = worked;
    count.setState(5);
    switchLanguage(window, {});
    EXPECT_EQ(worked, before) << "the binding went with its part";
}

TEST_F(BoundPartTest, AValueIsSetWhenItDiffersFromTheOneSetLast)
{
    auto* button = new QPushButton(&window);
    button->setCheckable(true);
    int sets = 0;
    bindValue(button, count, [this] { return count.state() > 2; }, [&sets](QPushButton* part, bool on) {
        ++sets;
        part->setChecked(on);
    });
    EXPECT_FALSE(button->isChecked());
    count.setState(3);
    count.setState(4);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(sets, 2) << "set at first and once as it turned on";
}

TEST_F(BoundPartTest, ShownAndEnabledFollowAProviderWhileThePartLivesAndThenLetItGo)
{
    madeFlags = 0;
    ProviderContainer scope;
    auto* layout = new QVBoxLayout(&window);
    auto* part = new QLabel(QStringLiteral("part"));
    auto* action = new QPushButton(QStringLiteral("action"));
    layout->addWidget(part);
    layout->addWidget(action);
    bindShown(part, {scope, flagProvider}, [&scope] { return scope.read(flagProvider).state(); });
    bindEnabled(action, {scope, flagProvider}, [&scope] { return scope.read(flagProvider).state(); });
    // Parts bound before they are placed (a panel made before its page): none is a window
    // meanwhile, and each shows as it is bound once placed.
    auto* hiddenAlone = new QLabel(QStringLiteral("hidden"));
    auto* shownAlone = new QLabel(QStringLiteral("shown"));
    bindShown(hiddenAlone, {}, [] { return false; });
    bindShown(shownAlone, {}, [] { return true; });
    EXPECT_FALSE(shownAlone->isVisible());
    layout->addWidget(hiddenAlone);
    layout->addWidget(shownAlone);
    window.show();
    EXPECT_FALSE(part->isVisible()) << "a part bound hidden before its parent showed stays hidden with it";
    EXPECT_FALSE(hiddenAlone->isVisible());
    EXPECT_TRUE(shownAlone->isVisible());
    EXPECT_FALSE(action->isEnabled());

    scope.read(flagProvider).setState(true);
    EXPECT_TRUE(part->isVisible());
    EXPECT_TRUE(action->isEnabled());

    // Another's word on the part stands until the value changes, and then the value's does.
    part->hide();
    scope.read(flagProvider).setState(false);
    scope.read(flagProvider).setState(true);
    EXPECT_TRUE(part->isVisible());

    // A disabled parent leaves the part's own state to the binding.
    window.setEnabled(false);
    scope.read(flagProvider).setState(false);
    window.setEnabled(true);
    EXPECT_FALSE(action->isEnabled());

    // The parts hold the flag while they live; once they are gone it goes on the next turn.
    scope.read(flagProvider).setState(true);
    nextTurn();
    EXPECT_TRUE(scope.read(flagProvider).state());
    delete part;
    delete action;
    nextTurn();
    EXPECT_FALSE(scope.read(flagProvider).state()) << "made afresh once no part watched it";
    EXPECT_EQ(madeFlags, 2);
}

}  // namespace
