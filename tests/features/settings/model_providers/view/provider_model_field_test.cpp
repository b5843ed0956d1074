// The model id field: filtering by typing, walking the list with the keyboard, committing, and
// resetting when the caller's inputs change.
#include "features/settings/model_providers/view/provider_model_field.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/tinted_box.h"
#include "testing/themed_placement/themed_placement.h"

#include <QVBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Places the field above a second line edit, which gives Tab somewhere to go, and starts each test
// with the focus in the field and no text.
class ModelField : public ::testing::Test {
protected:
    ModelField()
    {
        auto* host = new QWidget;
        auto* column = new QVBoxLayout(host);
        field = new ProviderModelField(QStringLiteral("provider_field_model"));
        field->setInputs(QStringLiteral("create_x"), std::nullopt, abc());
        next = new QLineEdit;
        next->setObjectName(QStringLiteral("next"));
        column->addWidget(field);
        column->addWidget(next);
        placed = std::make_unique<test::ThemedPlacement>(host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        edit()->setFocus();
    }

    // Only b-model has a display name, so a match on "bee" can come from the name alone. The ids
    // share "-model", so typing "-" or "MOD" keeps the three of them.
    static QList<ProviderModelOption> abc()
    {
        return {{QStringLiteral("a-model"), {}}, {QStringLiteral("b-model"), QStringLiteral("Bee")}, {QStringLiteral("c-model"), {}}};
    }

    QLineEdit* edit() const { return field->lineEdit(); }

    // Sends the keys named by the letters: d down, u up, e Enter, x Escape.
    void press(const char* keys)
    {
        // Any letter other than d, u and e is sent as Escape, so a typing slip in a test closes
        // the list instead of failing.
        for (const char* k = keys; *k; ++k) {
            const Qt::Key key = *k == 'd' ? Qt::Key_Down : *k == 'u' ? Qt::Key_Up : *k == 'e' ? Qt::Key_Return : Qt::Key_Escape;
            QTest::keyClick(edit(), key);
        }
    }

    // Plain pointers, because the layout gives both widgets to the host as their parent; they are
    // not to be deleted here.
    ProviderModelField* field = nullptr;
    QLineEdit* next = nullptr;
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(ModelField, ArrowKeysWalkTheMatchesAndWrap)
{
    struct Case {
        const char* keys;
        const char* highlighted;
    };
    const Case cases[] = {
        {"u", "c-model"},   // none → last
        {"d", "a-model"},   // none → first
        {"ud", "a-model"},  // last → first
        {"du", "c-model"},  // first → last
        {"ddd", "c-model"},
        {"dddd", "a-model"},
    };
    // The cases share one field, so each starts by closing the list and typing "-", which the
    // three ids contain: the highlight is gone but the matches stay. "dddd" then visits a, b, c
    // and wraps to a.
    for (const Case& c : cases) {
        field->setOpen(false);
        QTest::keyClicks(edit(), QStringLiteral("-"));  // a typed edit clears the highlight
        press(c.keys);
        EXPECT_TRUE(field->isOpen()) << c.keys;
        EXPECT_EQ(field->highlightedId().value_or(QStringLiteral("none")), QString::fromLatin1(c.highlighted)) << c.keys;
        edit()->clear();
    }
}

TEST_F(ModelField, EnterCommitsTheHighlightOrTheTypedText)
{
    QSignalSpy committed(field, &ProviderModelField::committed);
    QSignalSpy edited(field, &ProviderModelField::edited);
    // Three typed letters mean three edited signals, and the upper case query still matches the
    // lower case ids, so two steps down reach b-model.
    QTest::keyClicks(edit(), QStringLiteral("MOD"));
    EXPECT_EQ(edited.count(), 3);
    EXPECT_EQ(field->query(), QStringLiteral("MOD"));
    press("dde");
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed.last().at(0).toString(), QStringLiteral("b-model"));
    EXPECT_EQ(edit()->text(), QStringLiteral("b-model"));
    EXPECT_EQ(edit()->cursorPosition(), 7);
    EXPECT_FALSE(field->isOpen());
    EXPECT_EQ(field->query(), QString());
    // Still three: committing puts the id in the line without counting as an edit by the user.
    EXPECT_EQ(edited.count(), 3);

    // Closed: the typed text as it stands, even an empty one.
    edit()->setText(QStringLiteral("own-model"));
    // setText is no user edit, so the list stays closed and Enter has no highlight to prefer.
    press("e");
    EXPECT_EQ(committed.last().at(0).toString(), QStringLiteral("own-model"));
    edit()->clear();
    press("e");
    EXPECT_EQ(committed.count(), 3);
    EXPECT_EQ(committed.last().at(0).toString(), QString());
}

TEST_F(ModelField, KeysDuringInputMethodCompositionPassOn)
{
    QSignalSpy committed(field, &ProviderModelField::committed);
    // An uncommitted "mo" puts the line edit in composition, where arrows and Enter belong to the
    // input method.
    QInputMethodEvent composing(QStringLiteral("mo"), {});
    QCoreApplication::sendEvent(edit(), &composing);
    press("de");
    EXPECT_EQ(committed.count(), 0);
    EXPECT_FALSE(field->highlightedId());

    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("模"));
    QCoreApplication::sendEvent(edit(), &done);
    // The commit string has ended the composition, so the same key that was passed on before now
    // commits.
    press("e");
    EXPECT_EQ(committed.count(), 1);
}

TEST_F(ModelField, EscapeAndTabCloseTheList)
{
    press("d");
    press("x");
    EXPECT_FALSE(field->isOpen());
    press("d");
    // The list is open again at this point, so Tab has to do two things: close it and still move
    // the focus on.
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_FALSE(field->isOpen());
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(ModelField, TheListOffersMatchesAndTheTypedText)
{
    QSignalSpy committed(field, &ProviderModelField::committed);
    QTest::keyClicks(edit(), QStringLiteral("bee"));
    auto* entry = field->findChild<TintedBox*>(QStringLiteral("provider_model_create_x_b-model"));
    ASSERT_TRUE(entry);
    // The line said when nothing matches is made once and shown only then.
    auto* noMatch = field->findChild<QWidget*>(QStringLiteral("provider_field_create_x_no_match"));
    ASSERT_TRUE(noMatch);
    EXPECT_FALSE(noMatch->isVisibleTo(field));
    // The row of an id that does not match is absent, not hidden, so the lookup itself gives null.
    EXPECT_FALSE(field->findChild<TintedBox*>(QStringLiteral("provider_model_create_x_a-model")));
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(committed.last().at(0).toString(), QStringLiteral("b-model"));

    // The identity is unchanged, so the picked "b-model" stays in the line and the typed "z" makes
    // it "b-modelz", which nothing matches and the button commits as typed.
    field->setInputs(QStringLiteral("create_x"), std::nullopt, {});
    QTest::keyClicks(edit(), QStringLiteral("z"));
    EXPECT_TRUE(noMatch->isVisibleTo(field));
    auto* manual = field->findChild<QPushButton*>(QStringLiteral("provider_field_create_x_manual"));
    ASSERT_TRUE(manual);
    manual->click();
    EXPECT_EQ(committed.last().at(0).toString(), QStringLiteral("b-modelz"));
}

TEST_F(ModelField, TheOpenListShowsEveryEntryInFull)
{
    field->setOpen(true);
    auto* last = field->findChild<QPushButton*>(QStringLiteral("provider_field_create_x_manual"));
    ASSERT_TRUE(last);
    ASSERT_TRUE(QTest::qWaitFor([&] { return last->isVisible(); }));
    // The visible region leaves out what an ancestor clips. The button is the lowest entry, so a
    // list cut short would show here first.
    EXPECT_EQ(last->visibleRegion().boundingRect().height(), last->height());
}

TEST_F(ModelField, NewInputsDropAVanishedHighlightAndANewIdentityResetsTheList)
{
    press("ddd");
    ASSERT_EQ(field->highlightedId(), QStringLiteral("c-model"));
    // Keeps a-model and b-model, so the highlighted c-model vanishes while the identity, and with
    // it the open list, stays.
    field->setInputs(QStringLiteral("create_x"), std::nullopt, abc().mid(0, 2));
    EXPECT_FALSE(field->highlightedId());
    EXPECT_TRUE(field->isOpen());

    QTest::keyClicks(edit(), QStringLiteral("a"));
    press("d");
    // A new identity closes the list and clears highlight and query, although a-model is offered
    // again; the typed text alone survives.
    field->setInputs(QStringLiteral("create_y"), std::nullopt, abc());
    EXPECT_FALSE(field->isOpen());
    EXPECT_FALSE(field->highlightedId());
    EXPECT_EQ(field->query(), QString());
    EXPECT_EQ(edit()->text(), QStringLiteral("a"));
}

} // namespace
} // namespace tolvane
