// Every routed screen, and every dialog a press there opens, over the fake node agent's data,
// shows each of its parts whole at the
// window sizes a user works at, the smallest usual window (1000 × 800) and a laptop's
// (1440 × 900), in English, the longer of the languages: nothing shown reaches past the part it
// stands in unless a scroll area can bring it into sight, no label or text button is lower than
// its text, no wrapping label is lower than its lines, and no text is drawn over a field's own
// (a resting label over its placeholder).

#include "agent_screens_walk.h"

#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/cut_widgets.h"

namespace tolvane::test {
namespace {

const QList<QSize> kWorkingSizes{QSize(1000, 800), QSize(1440, 900)};

class EveryScreenWhole : public AgentScreensWalk {
protected:
    EveryScreenWhole() : AgentScreensWalk(Language::LANGUAGE_EN_US) {}

    void check(QWidget* shown, const QString& where)
    {
        const QPointer<QWidget> guarded(shown);
        for (const QSize& size : kWorkingSizes) {
            resizeWindow(size);
            if (guarded.isNull()) {
                return;
            }
            const QString at = QStringLiteral("%1 at %2×%3: ").arg(where).arg(size.width()).arg(size.height());
            for (const QString& part : cutWidgetsShown(guarded) + wrappedTextsCut(guarded) + textsDrawnOverFields(guarded)) {
                cut << at + part;
            }
        }
        ++checked;
    }

    QStringList cut;
    int checked = 0;
};

TEST_F(EveryScreenWhole, EveryScreenAndDialogShowsItsPartsWholeAtTheWorkingSizes)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    int locations = 0;
    const Visit visit = [this](QWidget* shown, const QString& where) { check(shown, where); };
    const int dialogs = walkScreensAndDialogs(visit, visit, &locations);
    RecordProperty("locations", locations);
    RecordProperty("dialogs", dialogs);
    EXPECT_GT(locations, 50) << "the routes and the places their rows lead to";
    EXPECT_GT(dialogs, 10) << "the dialogs the screens open";
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut:\n" << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tolvane::test
