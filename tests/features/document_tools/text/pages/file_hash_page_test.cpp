/*
 * Runs the file hash page on small files written to a temporary directory, with the file dialog
 * and the clipboard replaced by a fake. A test names the next file to open, has the page select
 * it, and lets the event loop run until the hashes are there; only then can pasted values be
 * compared with them. Known digests of an empty file serve as fixed expected values. Where the
 * order of events matters, the workers are held back so that a change or the page's end falls in
 * the middle of hashing.
 */
#include "features/document_tools/text/pages/hash/file_hash_page.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"
#include "testing/coro/held_workers.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

class FileHashPageTest : public ::testing::Test {
protected:
    // Uses EXPECT because ASSERT macros return without a value and do not compile in a function
    // that returns one. The bytes are flushed when the local QFile is destroyed, so the file is
    // complete once the caller has the path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    void pick(const QString& path)
    {
        io->nextOpenFile = path;
        page->selectFile();
        // Both halves are needed: after an earlier pick a result may already be there while the
        // new file is still being hashed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->result().has_value() && !page->isCalculating(); }));
    }
    QPlainTextEdit* verifyField() const { return page->findChild<QPlainTextEdit*>(u"file_hash_verify_input"_s); }

    // Declared first and so destroyed last: the directory, the notifier and the fake io outlive
    // the page.
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<FileHashPage> page = std::make_unique<FileHashPage>(feedback, io, [] {});
};

TEST_F(FileHashPageTest, VerifiesPastedValues)
{
    pick(writeFile(u"empty.bin"_s, {}));
    EXPECT_EQ(page->findChild<QLabel*>(u"file_hash_file_size"_s)->text(), u"0 B"_s);
    // The file is empty, so its MD5 is d41d8cd9... and its CRC32 is 00000000. The first value
    // shows that surrounding spaces, a line break and upper case do not matter. The third differs
    // from the MD5 in its first digit alone. An empty field gives no verdict, which is not the
    // same as a mismatch.
    const std::pair<QString, std::optional<bool>> cases[] = {
        {u"  D41D8CD98F00B204E9800998ECF8427E\n"_s, true},
        {u"00000000"_s, true},
        {u"e41d8cd98f00b204e9800998ecf8427e"_s, false},
        {QString(), std::nullopt},
    };
    for (const auto& [value, matched] : cases) {
        verifyField()->setPlainText(value);
        EXPECT_EQ(page->verifyMatched(), matched) << value.toStdString();
    }
    verifyField()->setPlainText(u"00000000"_s);
    EXPECT_EQ(page->verifyMessage(), u"Match found. Hash type: CRC32"_s);
    verifyField()->setPlainText(u"1234"_s);
    EXPECT_EQ(page->verifyMessage(), u"Hash value does not match"_s);

    page->findChild<QToolButton*>(u"file_hash_copy_sha256"_s)->click();
    // The SHA-256 digest of zero bytes, in lower case.
    EXPECT_EQ(io->clipboard, u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);
    EXPECT_EQ(feedback.state()->message, u"SHA-256 copied to clipboard"_s);

    page->findChild<QToolButton*>(u"file_hash_clear"_s)->click();
    EXPECT_FALSE(page->result().has_value());
    // The field last held "1234", a mismatch; clearing must leave no verdict at all, not a stale
    // false.
    EXPECT_FALSE(page->verifyMatched().has_value());
}

// The verdict box takes the colours of its verdict from the theme in force, and again after a
// switch of theme while it is shown: a box coloured once keeps the light theme's surface on a
// dark page.
TEST_F(FileHashPageTest, TheVerdictFollowsASwitchOfTheme)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* shown = new FileHashPage(feedback, io, [] {});
    test::ThemedPlacement placed(shown, light);
    io->nextOpenFile = writeFile(u"empty.bin"_s, {});
    shown->selectFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->result().has_value() && !shown->isCalculating(); }));
    auto* box = shown->findChild<QWidget*>(u"file_hash_verdict"_s);
    ASSERT_NE(box, nullptr);
    const auto showsColoursOf = [&](const ThemeData& theme, bool matched) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        const QColor surface = matched ? status.successSurface : status.errorSurface;
        const QColor border = matched ? status.success : status.error;
        // The fill is looked up with its alpha, as #AARRGGBB, and the border without it, as
        // #RRGGBB; the style sheet has to contain both spellings.
        return box->styleSheet().contains(surface.name(QColor::HexArgb)) && box->styleSheet().contains(border.name());
    };
    for (const bool matched : {true, false}) {
        SCOPED_TRACE(matched ? "a match" : "no match");
        placed.setTheme(light);
        // The file's own MD5 gives a match, and "1234" equals none of its hashes.
        shown->findChild<QPlainTextEdit*>(u"file_hash_verify_input"_s)->setPlainText(matched ? shown->result()->md5 : u"1234"_s);
        QApplication::processEvents();
        EXPECT_TRUE(showsColoursOf(light, matched)) << box->styleSheet().toStdString();
        // Only the theme has changed since the check above, not the field, so the dark colours can
        // come from nothing but the switch.
        placed.setTheme(dark);
        QApplication::processEvents();
        EXPECT_TRUE(showsColoursOf(dark, matched)) << box->styleSheet().toStdString();
    }
}

TEST_F(FileHashPageTest, AnUnreadableFileKeepsThePageUsable)
{
    const QString path = writeFile(u"a.txt"_s, "abc");
    pick(path);
    const QString md5 = page->result()->md5;
    // The file goes after a successful run, so the second run fails while a result is already on
    // the page.
    QFile::remove(path);
    page->calculate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isCalculating(); }));
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_TRUE(feedback.state()->message.startsWith(u"Hash calculation failed: "_s));
    ASSERT_TRUE(page->result().has_value());
    // A failed run keeps the earlier hashes instead of clearing them.
    EXPECT_EQ(page->result()->md5, md5);
    EXPECT_TRUE(page->findChild<QToolButton*>(u"file_hash_recalculate"_s));
}

// What the page shows after a change while the first file is hashed: the hashes of the file it
// names, or none.
TEST_F(FileHashPageTest, AChangeWhileHashingDropsTheFirstFilesHashes)
{
    const QString first = writeFile(u"first.txt"_s, "abc");
    const QString second = writeFile(u"second.txt"_s, {});
    const struct {
        const char* name;
        std::function<void(FileHashPage&)> change;
        std::string md5;  // empty: no hashes shown
    } cases[] = {
        {"another file", [&](FileHashPage& shown) { io->nextOpenFile = second; shown.selectFile(); },
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"a clear", [](FileHashPage& shown) { shown.clear(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hold for each case, taken before the page starts to hash, so that the first
        // file's job is still unfinished when the change is made. The page is declared after it
        // and is destroyed first.
        testing::HeldWorkers hold;
        FileHashPage shown(feedback, io, [] {});
        io->nextOpenFile = first;
        shown.selectFile();
        // Confirms that the change below really falls in the middle of hashing; otherwise the case
        // would prove nothing.
        ASSERT_TRUE(shown.isCalculating());
        c.change(shown);
        hold.releaseAndSettle();
        // In the first case the second file may still be hashed after the release. Being empty, it
        // gives d41d8cd9..., which the "abc" of the first file does not.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isCalculating(); }));
        EXPECT_EQ(shown.result() ? shown.result()->md5.toStdString() : std::string(), c.md5);
    }
}

TEST_F(FileHashPageTest, APageLeftWhileHashingIsNotTouchedAgain)
{
    testing::HeldWorkers hold;
    io->nextOpenFile = writeFile(u"a.txt"_s, "abc");
    page->selectFile();
    ASSERT_TRUE(page->isCalculating());
    // The page goes while its job is held; when the job is released, it must neither reach the
    // destroyed page nor report an error.
    page.reset();
    hold.releaseAndSettle();
    EXPECT_FALSE(feedback.state().has_value());
}

// A value longer than its field is shown from its first digit, the rest in reach by scrolling
// sideways: the SHA-512 value showed its end, its first digit cut at the field's left edge. At a
// laptop's width and at a narrow one, where the SHA-512 value does not fit.
TEST_F(FileHashPageTest, EveryValueIsShownFromItsFirstDigit)
{
    pick(writeFile(u"a.txt"_s, "abc"));
    for (const int width : {1100, 560}) {
        SCOPED_TRACE(width);
        page->resize(width, 860);
        // The fields get their final widths only once the page is shown and the layout events have
        // run, and the measurements below depend on them.
        page->show();
        QCoreApplication::processEvents();
        int overflowing = 0;
        for (const char* key : {"md5", "sha1", "sha256", "sha512", "crc32"}) {
            auto* value = page->findChild<QLineEdit*>(u"file_hash_value_"_s + QString::fromLatin1(key));
            ASSERT_NE(value, nullptr) << key;
            // Adds 1 when the text is wider than its field, as the comparison yields a bool.
            overflowing += value->fontMetrics().horizontalAdvance(value->text()) > value->width();
            // A point two pixels inside the left edge, at half height. The character position
            // there is 0 if the value is shown from its start, and larger if the field has
            // scrolled.
            const QPoint start(value->contentsRect().left() + 2, value->height() / 2);
            EXPECT_EQ(value->cursorPositionAt(start), 0) << key << " shows " << value->text().mid(value->cursorPositionAt(start)).left(8).toStdString();
        }
        if (width < 800) {
            // Without at least one value too long for its field, the check for the first digit
            // would pass trivially at this width.
            EXPECT_GE(overflowing, 1) << "a value longer than its field";
        }
    }
}

TEST_F(FileHashPageTest, Screenshot)
{
    auto* shown = new FileHashPage(feedback, io, [] {});
    io->nextOpenFile = writeFile(u"report.pdf"_s, QByteArray(5000, 'x'));
    shown->selectFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->result().has_value() && !shown->isCalculating(); }));
    // The page's own MD5 in upper case, so the picture shows the verdict for a match.
    shown->findChild<QPlainTextEdit*>(u"file_hash_verify_input"_s)->setPlainText(shown->result()->md5.toUpper());
    EXPECT_TRUE(testing::screenshotPage(shown, QSize(1100, 860), u"file_hash.png"_s));
}

}  // namespace
}  // namespace tolvane
