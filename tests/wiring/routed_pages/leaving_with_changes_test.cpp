// Every routed screen holding a form or an editor, left with a change made, asks first. On each
// screen the app registers, every field a user can type in is given a change, as typing does, and
// the screen must then hold a leave guard (the one whatever drops the page asks: the back arrow,
// the router, the window's close); only fields marked as losing nothing on leaving (a search, a
// filter, a draft the app keeps elsewhere) are exempt. The node agent is the fake one, as a
// process, and the account is signed in to the profile it serves, so the forms that load from it
// (the persona, the self profile) show their fields.

#include "agent_connection.h"
#include "routed_app.h"
#include "work_under_way.h"

#include "features/auth/data/auth_service_provider.h"

#include "core/router/leave_guard.h"

#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/serve.h"

#include "testing/dialog_keys/dialog_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace tolvane::test {
namespace {

// The fields of `page` a user can type in now.
QList<QWidget*> typingFields(QWidget* page)
{
    QList<QWidget*> fields;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::ClickFocus)) {
            continue;
        }
        // A drop-down's or a number box's own line is a choice, not typing.
        const QWidget* holder = widget->parentWidget();
        if (qobject_cast<const QComboBox*>(holder) || qobject_cast<const QAbstractSpinBox*>(holder)) {
            continue;
        }
        const auto* line = qobject_cast<const QLineEdit*>(widget);
        const auto* text = qobject_cast<const QTextEdit*>(widget);
        const auto* plain = qobject_cast<const QPlainTextEdit*>(widget);
        if ((line && !line->isReadOnly()) || (text && !text->isReadOnly()) || (plain && !plain->isReadOnly())) {
            fields.append(widget);
        }
    }
    return fields;
}

// The app's account, signed in to the profile the fake node agent serves, its runtime ready.
std::shared_ptr<AuthOperations> signedInToTheServedProfile()
{
    auto auth = std::make_shared<ScriptedAuthService>();
    auth->status = AuthStatus{.isLoggedIn = true,
                              .displayName = QStringLiteral("林一"),
                              .activeProfileId = QString::fromLatin1(kDemoProfileId),
                              .profileRuntimeState = ProfileRuntimeState::ready,
                              .profileGeneration = kDemoProfileGeneration};
    return auth;
}

class LeavingWithChanges : public AgentConnection, public RoutedApp {
protected:
    LeavingWithChanges() : RoutedApp({authServiceProvider.overrideWithValue(signedInToTheServedProfile())}) {}

    // Opens `location` and waits for what the screen asked the node agent as it came (its watches,
    // which stay open with it, left aside).
    void open(const QString& location)
    {
        const WorkUnderWay before = WorkUnderWay::now();
        router().go(location);
        const bool loaded = pumpUntil([&before] { return before.endedSince(false); }, std::chrono::seconds(60));
        EXPECT_TRUE(loaded) << location.toStdString() << ": " << before.leftSince().toStdString();
        settle();
    }
};

TEST_F(LeavingWithChanges, EveryScreenWithAFieldChangedHoldsItsPage)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    CloseWhatOpens closer;
    LocationWalk walk;
    QStringList unguarded;
    int fields = 0;
    while (const std::optional<QString> next = walk.next()) {
        const QString location = *next;
        open(location);
        QPointer<QWidget> page = shownPage();
        ASSERT_NE(page, nullptr) << location.toStdString();
        for (QWidget* field : typingFields(page)) {
            if (leavingLosesNothing(field)) {
                continue;
            }
            ++fields;
            const QPointer<QWidget> typed(field);
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field, QStringLiteral("x"));
            settle();
            if (page && !leaveHeld({page.data()})) {
                unguarded << location + QStringLiteral(" › ") + (typed ? describeWidget(typed) : QStringLiteral("a field gone"));
            }
            if (!page) {
                break;
            }
        }
        // The walk goes on without the question: its guards are let go by hand.
        if (page) {
            qDeleteAll(page->findChildren<LeaveGuard*>());
        }
        closeOpenDialogs();
        settle();
    }
    RecordProperty("locations", walk.opened());
    RecordProperty("fields", fields);
    EXPECT_GT(fields, 5) << "the walk typed into fields";
    EXPECT_EQ(unguarded.join(QLatin1Char('\n')).toStdString(), "") << "fields whose change leaving drops without a question";
}

}  // namespace
}  // namespace tolvane::test
