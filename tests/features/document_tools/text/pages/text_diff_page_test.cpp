/*
 * Drives a TextDiffPage through its child widgets, found by object name, and checks what it shows
 * for two texts: blocks, counts, similarity, file names, scroll positions and feedback. A
 * comparison starts on the page, runs on a pool worker and comes back through the event loop, so
 * the tests wait until isComparing() turns false before they read diffResult(). Editing or
 * clearing a side drops the result, and several tests rely on that to tell a fresh result from a
 * stale one. Where the moment of the worker's return matters, HeldComparison blocks the worker at
 * a gate, so that the busy state, an edit or the page's deletion can be observed while it is held.
 */
#include "features/document_tools/text/pages/diff/text_diff_page.h"

#include "features/document_tools/text/pages/diff/diff_block_list.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"

#include "features/document_tools/text/services/text_diff_service.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/text/elided_label.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/packaged_translations.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// Gives each test its own page, with a fake io in place of real file dialogs and a notifier whose
// state the tests read back.
class TextDiffPageTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the page already exists. The fixed size keeps the
    // geometry the same from test to test.
    TextDiffPageTest() { page->resize(1100, 700); }
    QPlainTextEdit* input(bool left) const
    {
        return page->findChild<QPlainTextEdit*>(left ? u"text_diff_left_input"_s : u"text_diff_right_input"_s);
    }
    // Starts the comparison and waits for the worker's result to be shown (or refused).
    void compare()
    {
        // A timeout in the ASSERT below fails the test but returns from this helper alone, so the
        // test body goes on. Tests therefore assert diffResult().has_value() again before they
        // dereference it.
        page->compare();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isComparing(); }));
    }
    // True while the side shows its text editor rather than its diff blocks. The editor is the
    // first widget of a stacked widget, so both the index and the current widget must agree.
    bool editing(bool left) const
    {
        return input(left)->parentWidget()->property("currentIndex").toInt() == 0 &&
               qobject_cast<QStackedWidget*>(input(left)->parentWidget())->currentWidget() == input(left);
    }

    // feedback and io are declared before page because the page's initialiser takes them; members
    // are built in this order and destroyed in reverse, so the notifier outlives the page.
    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<TextDiffPage> page = std::make_unique<TextDiffPage>(feedback, io, [] {});
};

TEST_F(TextDiffPageTest, AnEmptySideOnlyAsksForTwoTexts)
{
    input(true)->setPlainText(u"a"_s);
    // Calls the page directly, not the helper: the refusal is made before compare() returns, so
    // the feedback can be checked without turning the loop.
    page->compare();
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::info);
    EXPECT_EQ(feedback.state()->message, u"Please enter or load two texts to compare"_s);
    EXPECT_FALSE(page->diffResult().has_value());
    EXPECT_TRUE(editing(true));
}

TEST_F(TextDiffPageTest, ShowsBlocksAndTheStatisticsAndReturnsToEditing)
{
    input(true)->setPlainText(u"a\nb\nc"_s);
    input(false)->setPlainText(u"a\nx\nc"_s);
    page->findChild<QToolButton*>(u"text_diff_compare"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isComparing(); }));
    ASSERT_TRUE(page->diffResult().has_value());
    EXPECT_FALSE(editing(true));
    EXPECT_FALSE(editing(false));
    // Two of the three lines, a and c, are the same: 2 / 3 gives 66.7%.
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_similarity"_s)->text(), u"Similarity: 66.7%"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_modified_text"_s)->text(), u"Modified: 1 lines"_s);
    // One block for each run of lines of one kind: a unchanged, b modified, c unchanged.
    EXPECT_EQ(page->findChild<DiffBlockList*>(u"text_diff_left_blocks"_s)->blockCount(), 3);

    // Clearing one side empties only it, and both sides edit again.
    page->findChild<QToolButton*>(u"text_diff_right_clear"_s)->click();
    // Clearing drops the result within the click, so no wait is needed. A result kept here would
    // describe a text the right side no longer holds.
    EXPECT_FALSE(page->diffResult().has_value());
    EXPECT_TRUE(editing(true));
    EXPECT_TRUE(editing(false));
    EXPECT_EQ(input(true)->toPlainText(), u"a\nb\nc"_s);
    EXPECT_TRUE(input(false)->toPlainText().isEmpty());
    // The clear button hides once its side has nothing left to clear.
    EXPECT_TRUE(page->findChild<QToolButton*>(u"text_diff_right_clear"_s)->isHidden());

    // Loading a file into a side does the same and keeps the other side.
    QTemporaryDir dir;
    QFile file(dir.filePath(u"b.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\nb\nc");
    file.close();
    io->nextOpenFile = file.fileName();
    page->compare();
    // The right side was emptied above, so it needs some text before a comparison can give a
    // result for the load to drop.
    input(false)->setPlainText(u"z"_s);
    compare();
    ASSERT_TRUE(page->diffResult().has_value());
    page->loadFile(false);
    // Waits for the text itself, since the file's contents may arrive after loadFile() has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return input(false)->toPlainText() == u"a\nb\nc"_s; }));
    EXPECT_FALSE(page->diffResult().has_value());
    EXPECT_EQ(io->openTitles.last(), u"Select comparison file"_s);
    compare();
    // The loaded bytes equal the left text line for line, which also shows that the new comparison
    // used the file and not the z typed before it.
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_similarity"_s)->text(), u"Similarity: 100.0%"_s);
}

// Files as editors write them, each line ended by a feed: the lines are counted as diff counts
// them (2c2, 3a4: three the same), the final feed ending the last line rather than starting an
// empty one, and each file's name stands on its side's header row, level with the title.
TEST_F(TextDiffPageTest, FilesEndingInAFeedCountTheirLinesAsDiffDoesAndShowTheirNamesOnTheHeaderRow)
{
    QTemporaryDir dir;
    // Writes the bytes and returns the path. The QFile closes as the lambda returns, so the
    // contents are on disk before the page opens them.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    // The header row's positions are measured further down, and they mean something once the page
    // is shown and laid out.
    page->show();
    for (const auto& [left, name, bytes] : {std::tuple{true, u"a.txt"_s, QByteArray("alpha\nbeta\ngamma\ndelta\n")},
                                            std::tuple{false, u"b.txt"_s, QByteArray("alpha\nBETA\ngamma\nepsilon\ndelta\n")}}) {
        io->nextOpenFile = write(name, bytes);
        page->loadFile(left);
        // The editor's text keeps the final feed; it is the comparison that must not count an
        // empty line after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return input(left)->toPlainText() == QString::fromUtf8(bytes); }));
    }
    compare();
    ASSERT_TRUE(page->diffResult().has_value());
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_same_text"_s)->text(), u"Same: 3 lines"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_added_text"_s)->text(), u"Added: 1 lines"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_modified_text"_s)->text(), u"Modified: 1 lines"_s);
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_similarity"_s)->text(), u"Similarity: 60.0%"_s);  // 3 of 5
    // Four lines on the left and five on the right. Counting an empty line after the final feed
    // would give 5 and 6, and would also raise the number of same lines from 3 to 4.
    EXPECT_EQ(page->diffResult()->leftBlocks.last().endLine, 4);
    EXPECT_EQ(page->diffResult()->rightBlocks.last().endLine, 5);

    // Lets the layout react to the new file names before positions are read.
    QApplication::processEvents();
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        auto* name = page->findChild<ElidedLabel*>(left ? u"text_diff_left_file_name"_s : u"text_diff_right_file_name"_s);
        auto* open = page->findChild<QPushButton*>(left ? u"text_diff_left_open"_s : u"text_diff_right_open"_s);
        ASSERT_TRUE(name && open);
        EXPECT_EQ(name->text(), left ? u"a.txt"_s : u"b.txt"_s);
        // The drawn line's middle, against the middle of the button on the same row.
        const int lineMiddle = name->mapTo(page.get(), QPoint(0, QFontMetrics(name->font()).lineSpacing() / 2)).y();
        const int rowMiddle = open->mapTo(page.get(), open->rect().center()).y();
        // Two pixels of slack absorb the rounding of the halved heights and font metrics; a name
        // on another row would be off by far more.
        EXPECT_LE(std::abs(lineMiddle - rowMiddle), 2) << lineMiddle << " " << rowMiddle;
    }
}

// A no-break space is not a space, and a line separator does not end a line, as diff reads files.
TEST_F(TextDiffPageTest, ComparesTheTextsAsTypedNotAsTheViewWouldGiveThemBack)
{
    // QPlainTextEdit::toPlainText() turns a no-break space into a space and a line separator into
    // a feed. Read that way, both sides would be a b, c, d: three unchanged lines and nothing
    // modified. Read as typed, the first line differs and the second, with its separator inside,
    // is the same, which gives the counts of 1 and 1 below.
    input(true)->setPlainText(u"a\u00A0b\nc\u2028d"_s);
    input(false)->setPlainText(u"a b\nc\u2028d"_s);
    compare();
    ASSERT_TRUE(page->diffResult().has_value());
    EXPECT_EQ(page->diffResult()->modifiedCount, 1);
    EXPECT_EQ(page->diffResult()->unchangedCount, 1);
    EXPECT_EQ(page->diffResult()->leftBlocks.size(), 2);
}

// Two texts of 100,000 lines with every third line changed: both sides show their blocks, and
// each paint draws only the rows in sight, wherever the list is scrolled to.
TEST_F(TextDiffPageTest, ALongComparisonDrawsOnlyTheRowsInSight)
{
    QStringList left;
    QStringList right;
    for (int i = 0; i < 100000; ++i) {
        left << u"line %1"_s.arg(i);
        right << (i % 3 == 0 ? u"changed %1"_s.arg(i) : left.last());
    }
    input(true)->setPlainText(left.join(u'\n'));
    input(false)->setPlainText(right.join(u'\n'));
    page->show();
    compare();
    ASSERT_TRUE(page->diffResult().has_value());
    auto* list = page->findChild<DiffBlockList*>(u"text_diff_left_blocks"_s);
    ASSERT_NE(list, nullptr);
    // Of 100,000 lines, 33,334 are changed, with 33,333 unchanged runs between them: 66,667 blocks
    // when each run is one block. The bound leaves some room below that.
    EXPECT_GT(list->blockCount(), 60000);
    // The division counts whole rows, and the 2 allows for a row cut off at the top and another at
    // the bottom. With a height of 100 and rows of 18 that is 5 + 2 = 7.
    const int inSight = list->viewport()->height() / list->rowHeight() + 2;
    for (const double at : {0.0, 0.5, 1.0}) {
        list->verticalScrollBar()->setValue(int(list->verticalScrollBar()->maximum() * at));
        // repaint() paints before it returns, so paintedRows() below belongs to this scroll
        // position; update() would merely schedule the paint.
        list->viewport()->repaint();
        EXPECT_GT(list->paintedRows(), 0) << at;
        EXPECT_LE(list->paintedRows(), inSight) << at;
    }
    // Scrolling one side moves the other with it.
    auto* other = page->findChild<DiffBlockList*>(u"text_diff_right_blocks"_s);
    list->verticalScrollBar()->setValue(1234);
    // The other list follows within setValue(), with no turn of the loop in between.
    EXPECT_EQ(other->verticalScrollBar()->value(), 1234);
}

TEST_F(TextDiffPageTest, SimilarityColoursAtTheirThresholds)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const StatusVisualTheme& status = statusVisualOf(theme);
    EXPECT_EQ(TextDiffPage::similarityColor(1.0, theme), status.success);
    // Both thresholds are inclusive: exactly 0.9 is still success and exactly 0.5 is still a
    // warning, while 0.89 and 0.49 fall to the colour below.
    EXPECT_EQ(TextDiffPage::similarityColor(0.9, theme), status.success);
    EXPECT_EQ(TextDiffPage::similarityColor(0.89, theme), status.warning);
    EXPECT_EQ(TextDiffPage::similarityColor(0.5, theme), status.warning);
    EXPECT_EQ(TextDiffPage::similarityColor(0.49, theme), status.error);
}

// Shows that a result is matched to the texts it was made from: the finished comparison leaves the
// page without a result and still in its editors.
TEST_F(TextDiffPageTest, AResultForTextsEditedMeanwhileIsDropped)
{
    input(true)->setPlainText(u"a\nb"_s);
    input(false)->setPlainText(u"a\nc"_s);
    page->compare();
    // The loop does not turn between compare() and the edit below, so the worker's result cannot
    // have been shown yet, however fast the worker is.
    ASSERT_TRUE(page->isComparing());
    input(false)->setPlainText(u"a\nb"_s);  // before the worker's result comes back
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isComparing(); }));
    EXPECT_FALSE(page->diffResult().has_value());
    EXPECT_TRUE(editing(false));
    compare();
    ASSERT_TRUE(page->diffResult().has_value());
    // Both lines are now the same. The dropped result, made from a, b against a, c, would have had
    // one unchanged line.
    EXPECT_EQ(page->diffResult()->unchangedCount, 2);
}

// A comparison that waits on the worker until the test lets it go (at the latest when the test
// ends, so that a failing test never leaves the worker waiting).
class HeldComparison {
public:
    // Runs even when an ASSERT leaves the test early, so the worker's wait ends in that case too.
    ~HeldComparison() { release(); }
    // Wraps a comparison so that it reports its start and then blocks until release(). The lambda
    // holds its own copy of the shared future, and after the wait it no longer touches this
    // object. Up to the store in started_ it does, so the object must still exist when the worker
    // enters.
    TextDiffPage::Comparison comparison(TextDiffPage::Comparison then)
    {
        return [this, then = std::move(then), released = released_](const QString& left, const QString& right) {
            started_ = true;
            released.wait();
            return then(left, right);
        };
    }
    bool started() const { return started_; }
    void release()
    {
        // A promise can be set once, and a second set_value() throws. The zero-length wait asks
        // whether the gate is already open, which makes release() harmless to repeat; the
        // destructor relies on this after a test has released by hand.
        if (!released_.valid() || released_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            gate_.set_value();
        }
    }

private:
    std::promise<void> gate_;
    // Must stay below gate_, since its initialiser takes the future from it. A shared future can
    // be copied into each comparison, and it stays ready once set, so comparisons started after
    // release() pass straight through.
    std::shared_future<void> released_ = gate_.get_future().share();
    // Atomic because the worker writes it while the test's thread polls it.
    std::atomic<bool> started_ = false;
};

TEST_F(TextDiffPageTest, TheCompareButtonIsBusyUntilTheComparisonEnds)
{
    const auto service = [](const QString& left, const QString& right) {
        return TextDiffService::instance().compareTexts(left, right);
    };
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void, which does not fit the comparison's signature.
    const auto failing = [](const QString&, const QString&) -> DiffResult { throw std::runtime_error("no memory"); };
    struct Case {
        const char* name;
        TextDiffPage::Comparison then;
        bool shows;
    };
    const Case cases[] = {{"a result", service, true}, {"a failure", failing, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case, since an opened one cannot be closed again.
        HeldComparison held;
        TextDiffPage busyPage(feedback, io, [] {}, held.comparison(c.then));
        busyPage.findChild<QPlainTextEdit*>(u"text_diff_left_input"_s)->setPlainText(u"a\nb"_s);
        busyPage.findChild<QPlainTextEdit*>(u"text_diff_right_input"_s)->setPlainText(u"a\nc"_s);
        auto* button = busyPage.findChild<QToolButton*>(u"text_diff_compare"_s);
        auto* arc = button->findChild<ButtonBusyIcon*>();
        ASSERT_NE(arc, nullptr);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(arc->isBusy());

        button->click();
        // From here the worker is known to stand at the gate, so the busy state checked below
        // cannot end before the checks are done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.started(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(busyPage.isComparing());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(arc->isBusy());
        EXPECT_EQ(button->toolTip(), u"Comparing..."_s);
        EXPECT_FALSE(busyPage.diffResult().has_value());

        held.release();
        // Comparing ends for a thrown exception as well as for a result, so one wait serves both
        // cases.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !busyPage.isComparing(); }));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(arc->isBusy());
        EXPECT_EQ(button->toolTip(), u"Start compare"_s);
        EXPECT_EQ(busyPage.diffResult().has_value(), c.shows);
        if (!c.shows) {
            ASSERT_TRUE(feedback.state().has_value());
            EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
            // Checks the prefix alone and leaves the rest of the message open.
            EXPECT_TRUE(feedback.state()->message.startsWith(u"Compare failed: "_s)) << feedback.state()->message.toStdString();
        }
    }
}

// The worker cannot be stopped: after an edit the button stays busy until it returns, and what it
// returns is dropped.
TEST_F(TextDiffPageTest, AnEditWhileTheWorkerComparesKeepsTheButtonBusyUntilItReturns)
{
    HeldComparison held;
    TextDiffPage busyPage(feedback, io, [] {}, held.comparison([](const QString& left, const QString& right) {
        return TextDiffService::instance().compareTexts(left, right);
    }));
    auto* left = busyPage.findChild<QPlainTextEdit*>(u"text_diff_left_input"_s);
    left->setPlainText(u"a\nb"_s);
    busyPage.findChild<QPlainTextEdit*>(u"text_diff_right_input"_s)->setPlainText(u"a\nc"_s);
    auto* button = busyPage.findChild<QToolButton*>(u"text_diff_compare"_s);
    busyPage.compare();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.started(); }));
    // Makes both sides equal, so the result under way, with one changed line, no longer fits the
    // texts.
    left->setPlainText(u"a\nc"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(busyPage.isComparing());
    EXPECT_FALSE(button->isEnabled());

    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !busyPage.isComparing(); }));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(busyPage.diffResult().has_value());
    // Dropping an outdated result is silent: the user gets neither an error nor a hint.
    EXPECT_FALSE(feedback.state().has_value());
    // The gate is already open, so this comparison runs through without a second release and finds
    // both lines unchanged.
    busyPage.compare();
    ASSERT_TRUE(QTest::qWaitFor([&] { return busyPage.diffResult().has_value(); }));
    EXPECT_EQ(busyPage.diffResult()->unchangedCount, 2);
}

// Back pressed in the same batch of input as Compare, and Back while the worker compares: the
// page is gone when the comparison would go on; nothing of it is read and no result arrives.
TEST_F(TextDiffPageTest, APageLeftRightAfterCompareIsNotTouchedAgain)
{
    enum class Leave { beforeTheNextTurn, whileTheWorkerCompares };
    const struct {
        const char* name;
        Leave when;
        int comparisonsRun;
    } cases[] = {{"in the same turn", Leave::beforeTheNextTurn, 0}, {"while comparing", Leave::whileTheWorkerCompares, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldComparison held;
        std::atomic<int> runs = 0;
        // The page is deleted through the event loop, and the QPointer turns null when that
        // happens, which is what the wait below watches.
        QPointer<TextDiffPage> leaving = new TextDiffPage(
            feedback, io, [] {}, held.comparison([&runs](const QString& left, const QString& right) {
                ++runs;
                return TextDiffService::instance().compareTexts(left, right);
            }));
        leaving->findChild<QPlainTextEdit*>(u"text_diff_left_input"_s)->setPlainText(u"a\nb"_s);
        leaving->findChild<QPlainTextEdit*>(u"text_diff_right_input"_s)->setPlainText(u"a\nc"_s);
        if (c.when == Leave::beforeTheNextTurn) {
            // The deletion is queued before compare() can queue anything, so the page goes first
            // and the comparison is never run: zero runs expected.
            leaving->deleteLater();
            leaving->compare();
        } else {
            leaving->compare();
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.started(); }));
            leaving->deleteLater();
        }
        ASSERT_TRUE(tolvane::test::pumpUntil([&] { return leaving.isNull(); }));
        // Opened after the page is gone, so in the second case the worker finishes with no page
        // left to report to. In the first case nobody is waiting at the gate.
        held.release();
        // Once the pool is idle, runs has its final value and no worker still holds the reference
        // to it when the case ends.
        QThreadPool::globalInstance()->waitForDone();
        // Queued after whatever the comparison left on the loop.
        bool settled = false;
        QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(tolvane::test::pumpUntil([&] { return settled; }));
        EXPECT_EQ(runs, c.comparisonsRun);
        EXPECT_FALSE(feedback.state().has_value());
    }
}

TEST_F(TextDiffPageTest, ScrollsTogetherOnlyWhileSynced)
{
    const QString lines = QString(u"line\n"_s).repeated(300);
    input(true)->setPlainText(lines);
    input(false)->setPlainText(lines);
    page->show();
    // Scroll ranges depend on the laid-out viewport, and setValue() clamps to the range; before
    // layout, a value such as 40 could be cut down.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QScrollBar* left = input(true)->verticalScrollBar();
    QScrollBar* right = input(false)->verticalScrollBar();
    left->setValue(40);
    EXPECT_EQ(right->value(), 40);
    page->setSyncScroll(false);
    left->setValue(80);
    // The right side stays at its earlier 40 although the left has moved to 80.
    EXPECT_EQ(right->value(), 40);
    page->setSyncScroll(true);
    // Moves the right side this time, to show that syncing works in both directions.
    right->setValue(10);
    EXPECT_EQ(left->value(), 10);
}

// The sync control is the design system's switch in the theme's colours (not the platform's white
// box), named on screen and to a screen reader in the table's words, and still turns syncing off.
TEST_F(TextDiffPageTest, TheSyncSwitchIsNamedFollowsTheThemeAndTurnsSyncingOff)
{
    for (const auto& [language, dark] : {std::pair{"zh_CN", false}, std::pair{"zh_CN", true},
                                         std::pair{"en_US", false}, std::pair{"en_US", true}}) {
        SCOPED_TRACE(std::string(language) + (dark ? " dark" : " light"));
        auto table = std::make_shared<test::PackagedTranslations>(QString::fromLatin1(language));
        // Set before the page is built, so that its labels are made from this language's table.
        setEffectiveTranslationTable(table);
        const ThemeData theme = dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                     : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
        auto* shown = new TextDiffPage(feedback, io, [] {});
        test::ThemedPlacement placed(shown, theme);
        placed.window()->resize(1200, 700);
        QCoreApplication::processEvents();
        auto* toggle = shown->findChild<AppSwitch*>(u"text_diff_sync_scroll"_s);
        auto* name = shown->findChild<QLabel*>(u"text_diff_sync_scroll_label"_s);
        ASSERT_NE(toggle, nullptr);
        ASSERT_NE(name, nullptr);
        // Looked up by key rather than written out, so the test holds for both languages and
        // survives a change of wording.
        const QString expected = table->translate(u"document_tools.sync_scroll"_s, {}, std::nullopt);
        EXPECT_EQ(name->text(), expected);
        EXPECT_EQ(toggle->accessibleName(), expected);
        EXPECT_TRUE(name->isVisible());
        // A label narrower than its size hint would have its text cut off.
        EXPECT_GE(name->width(), name->sizeHint().width());
        // The track's left end, clear of the knob: primary while on, the raised surface once off.
        const QPoint track(4, toggle->height() / 2);
        ASSERT_TRUE(toggle->isChecked());
        EXPECT_EQ(placed.colourAt(toggle, track), theme.colorScheme.primary);
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("uibits/text_diff_%1_%2.png")
                                                                 .arg(dark ? u"dark"_s : u"light"_s, QString::fromLatin1(language))));

        QPlainTextEdit* left = shown->findChild<QPlainTextEdit*>(u"text_diff_left_input"_s);
        QPlainTextEdit* right = shown->findChild<QPlainTextEdit*>(u"text_diff_right_input"_s);
        const QString lines = QString(u"line\n"_s).repeated(300);
        left->setPlainText(lines);
        right->setPlainText(lines);
        QCoreApplication::processEvents();
        left->verticalScrollBar()->setValue(30);
        EXPECT_EQ(right->verticalScrollBar()->value(), 30);
        // A real click on the switch, so the path from the control to the page's syncing is
        // tested, not just the setter.
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_FALSE(toggle->isChecked());
        // Sampled at the right end this time: with the switch off the knob rests at the left,
        // where it would cover the earlier point.
        EXPECT_EQ(placed.colourAt(toggle, QPoint(toggle->width() - 4, toggle->height() / 2)),
                  theme.colorScheme.surfaceContainerHighest);
        left->verticalScrollBar()->setValue(60);
        EXPECT_EQ(right->verticalScrollBar()->value(), 30);
    }
    // The table is shared beyond this test, so it is cleared to keep the last language from
    // reaching the tests that follow.
    setEffectiveTranslationTable(nullptr);
}

TEST_F(TextDiffPageTest, Screenshot)
{
    auto* shown = new TextDiffPage(feedback, io, [] {});
    // The two texts give the picture every kind of line the right side can gain: unchanged ones,
    // changed ones such as beta and BETA, and eta added at the end.
    shown->findChild<QPlainTextEdit*>(u"text_diff_left_input"_s)->setPlainText(u"alpha\nbeta\ngamma\ndelta\nepsilon"_s);
    shown->findChild<QPlainTextEdit*>(u"text_diff_right_input"_s)->setPlainText(u"alpha\nBETA\ngamma\nzeta\nepsilon\neta"_s);
    shown->compare();
    // Waits for a result rather than for the end of comparing, so a failed comparison cannot be
    // taken for a finished picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->diffResult().has_value(); }));
    EXPECT_TRUE(testing::screenshotPage(shown, QSize(1200, 700), u"text_diff.png"_s));
}

}  // namespace
}  // namespace tolvane
