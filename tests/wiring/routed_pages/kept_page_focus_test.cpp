// A screen with a tool catalogue stays with the router while its tool pages come and go. A tool
// page opened from a card takes the focus (its back button, the first control), and a run's end
// puts it on the run's result (the batch's "open folder"); the user then leaves the tool page by
// its back button. The screen went on naming that gone button as the control it had the focus on
// last, and coming back to the screen by a sidebar row gave the focus back to it: a read of a freed
// widget, which crashed the app. After every action of these ways the focus is on a live, shown
// widget of the window and no page the window keeps remembers a gone one (window_walk.h).

#include "window_walk.h"

#include "testing/freed_memory/scribbled_frees.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace tolvane::test {
namespace {

// One action of a way through the window, as the user makes it.
struct Act {
    enum Kind { sidebarRow, toolCard, press, back, key, ranToEnd };
    Kind kind;
    QString words;  // the row's route, the card's title, the control's text
    Qt::Key pressed = Qt::Key_unknown;
};

struct Way {
    const char* name;
    std::vector<Act> acts;
};

void PrintTo(const Way& way, std::ostream* out)
{
    *out << way.name;
}

Act row(const char* route) { return {Act::sidebarRow, QString::fromLatin1(route)}; }
Act card(const QString& title) { return {Act::toolCard, title}; }
Act press(const QString& text) { return {Act::press, text}; }
Act back() { return {Act::back, QString()}; }
Act key(Qt::Key pressed) { return {Act::key, QString(), pressed}; }
Act ranToEnd() { return {Act::ranToEnd, QString()}; }

std::vector<Act> batchCompressRunLeft()
{
    return {row("/image-tools"), card(QStringLiteral("批量压缩")), press(QStringLiteral("选择文件夹")),
            press(QStringLiteral("开始压缩")), ranToEnd(), back()};
}

std::vector<Act> followedBy(std::vector<Act> acts, const Act& last)
{
    acts.push_back(last);
    return acts;
}

class KeptPageFocus : public WindowWalk, public ::testing::WithParamInterface<Way> {
protected:
    KeptPageFocus()
    {
        // The folder the batch is given holds ten photos beside the samples of every kind.
        for (int photo = 1; photo <= 10; ++photo) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(photo * 30, 160, 200));
            picture.save(QDir(inputs->sampleFolder()).filePath(QStringLiteral("photo_%1.jpg").arg(photo, 2, 10, QLatin1Char('0'))));
        }
    }

    // The tool page in front, else the routed page.
    QWidget* frontPage() const
    {
        CatalogueToolStackPage* tools = catalogue();
        return tools ? tools->topPage() : shownPage();
    }

    // Makes the action; what it did in words, or why it could not be made.
    QString make(const Act& act)
    {
        QWidget* target = nullptr;
        switch (act.kind) {
        case Act::sidebarRow:
            target = sidebarRow(act.words);
            break;
        case Act::toolCard:
        case Act::press:
            target = frontPage() ? controlSaying(frontPage(), act.words) : nullptr;
            break;
        case Act::back:
            target = frontPage() ? shownOf(frontPage(), isBack).value(0) : nullptr;
            break;
        case Act::key:
            pressKey(act.pressed);
            return QStringLiteral("key ") + QKeySequence(act.pressed).toString();
        case Act::ranToEnd: {
            QStringList phases;
            for (NotifierBase* notifier : frontPage()->findChildren<NotifierBase*>()) {
                if (auto* run = dynamic_cast<ToolRunBase*>(notifier); run && run->status().phase == ToolRunPhase::done) {
                    return QStringLiteral("the run ended done");
                }
            }
            ADD_FAILURE() << "no run of the page ended done";
            return QStringLiteral("no run ended done");
        }
        }
        if (target == nullptr) {
            ADD_FAILURE() << "nothing to press for " << act.words.toStdString() << " on " << inWords(frontPage()).toStdString();
            return QStringLiteral("not found: ") + act.words;
        }
        return QStringLiteral("click on ") + clickAsUser(target);
    }
};

TEST_P(KeptPageFocus, AfterEveryActionTheFocusIsOnALiveShownWidgetAndNoKeptPageRemembersAGoneOne)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    CloseWhatOpens closer;
    // Freed blocks stay scribbled over and out of the allocator: a gone widget's address is never
    // a new widget's, and a read of it faults in any build.
    ScribbledFrees scribbled;
    QStringList done;
    for (const Act& act : GetParam().acts) {
        const WorkUnderWay before = WorkUnderWay::now();
        done << make(act);
        waitForAction(before, done.last());
        const QStringList faults = focusFaults();
        ASSERT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nafter:\n  "
                                      << done.join(QStringLiteral("\n  ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ToolPageLeftThenBack, KeptPageFocus,
    ::testing::Values(
        Way{"PdfCompressLeftByItsBackThenBackspaceThenItsRow",
            {row("/document-tools"), card(QStringLiteral("PDF 压缩")), back(), key(Qt::Key_Backspace), row("/document-tools")}},
        Way{"BatchCompressRunLeftThenItsRow", followedBy(batchCompressRunLeft(), row("/image-tools"))},
        Way{"BatchCompressRunLeftThenAnotherToolsRow", followedBy(batchCompressRunLeft(), row("/document-tools"))}),
    [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::test
