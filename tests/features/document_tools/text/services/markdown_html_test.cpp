/*
 * Tests markdownToHtml in three ways: against the cmark-gfm program on README files found on the
 * machine, against expected fragments of a small document, and against its own output when many
 * threads render at once. The comparison with the program is skipped when the program or enough
 * README files are not installed, so a run without them says nothing about it.
 */
#include "features/document_tools/text/services/markdown_html.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// What a program prints for the input, or a null string when it cannot run.
QString output(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    // Start and finish have time limits, so a program that hangs cannot block the test run for
    // good; one still running is killed when the QProcess is destroyed.
    if (!process.waitForStarted(10000)) {
        return {};
    }
    process.write(input);
    // Signals the end of the input. A program that reads standard input to its end would otherwise
    // keep waiting until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The README files of the installed packages, unpacked: real documents with badges, links,
// lists and tables, written for GitHub's renderer.
QList<std::pair<QString, QByteArray>> installedReadmes()
{
    QList<std::pair<QString, QByteArray>> readmes;
    const QDir doc(QStringLiteral("/usr/share/doc"));
    // Sorting by name keeps the documents in the same order on every run.
    for (const QString& package : doc.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString plain = doc.filePath(package + QStringLiteral("/README.md"));
        QFile file(plain);
        // The plain file is preferred, and the compressed one is tried only when the plain one
        // cannot be opened.
        if (file.open(QIODevice::ReadOnly)) {
            readmes.append({plain, file.readAll()});
        } else if (QFile::exists(plain + QStringLiteral(".gz"))) {
            const QString text = output(QStringLiteral("gzip"), {QStringLiteral("-dc"), plain + QStringLiteral(".gz")});
            if (!text.isNull()) {
                readmes.append({plain + QStringLiteral(".gz"), text.toUtf8()});
            }
        }
    }
    return readmes;
}

TEST(MarkdownHtml, ReadmesRenderAsCmarkGfmRendersThem)
{
    // These have to be the extensions that markdownToHtml turns on, or the two outputs would
    // differ for reasons other than a fault.
    const QStringList extensions{u"-e"_s, u"table"_s, u"-e"_s, u"strikethrough"_s, u"-e"_s, u"autolink"_s,
                                 u"-e"_s, u"tasklist"_s};
    // A trial run on a tiny input tells whether the program is there and accepts these extensions.
    if (output(u"cmark-gfm"_s, extensions, "x").isNull()) {
        GTEST_SKIP() << "cmark-gfm is not installed (scripts/deps installs it)";
    }
    const QList<std::pair<QString, QByteArray>> readmes = installedReadmes();
    if (readmes.size() < 3) {
        GTEST_SKIP() << "the packages' documentation is not installed (/usr/share/doc)";
    }
    for (const auto& [path, markdown] : readmes) {
        QString expected = output(u"cmark-gfm"_s, extensions, markdown);
        // The program writes task boxes as form controls while the preview has plain characters,
        // so the expected HTML is rewritten before comparing. The trailing space is part of the
        // pattern and of its replacement.
        expected.replace(u"<input type=\"checkbox\" checked=\"\" disabled=\"\" /> "_s, u"☑ "_s);
        expected.replace(u"<input type=\"checkbox\" disabled=\"\" /> "_s, u"☐ "_s);
        EXPECT_EQ(markdownToHtml(QString::fromUtf8(markdown)), expected) << path.toStdString();
    }
}

TEST(MarkdownHtml, LinkedImagesListsTablesAndTasks)
{
    // The parts are separated by blank lines so that each is parsed as a block of its own. In the
    // table, the "--:" under the second heading asks for the right alignment checked below.
    const QString html = markdownToHtml(
        u"[![CI](https://ci.example.org/b.svg)](https://ci.example.org)\n\n1. a\n2. b\n\n- [x] done\n- [ ] open\n\n"
        "| k | v |\n|---|--:|\n| x | 1 |\n\n<script>alert(1)</script>\n[bad](javascript:alert(1))\n"_s);
    EXPECT_TRUE(html.contains(u"<a href=\"https://ci.example.org\"><img src=\"https://ci.example.org/b.svg\" alt=\"CI\" /></a>"_s));
    EXPECT_TRUE(html.contains(u"<ol>\n<li>a</li>\n<li>b</li>\n</ol>"_s));
    EXPECT_TRUE(html.contains(u"<li>☑ done</li>\n<li>☐ open</li>"_s));
    EXPECT_TRUE(html.contains(u"<td align=\"right\">1</td>"_s));
    // Raw HTML and script links stay out of the preview.
    EXPECT_FALSE(html.contains(u"<script"_s));
    // Looks for the scheme anywhere in the HTML, not just in a link's target.
    EXPECT_FALSE(html.contains(u"javascript:"_s));
}

// Documents rendered on several workers at once each keep their www. links and their tables:
// the parser's special characters are the library's, shared by every thread.
TEST(MarkdownHtml, DocumentsRenderedAtOnceOnSeveralWorkersKeepTheirLinks)
{
    const QString text = u"See www.example.org and ~~old~~.\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"_s;
    const QString alone = markdownToHtml(text);
    // Stops here if the reference lacks the link, since workers agreeing with a wrong reference
    // would prove nothing.
    ASSERT_TRUE(alone.contains(u"href=\"http://www.example.org\""_s)) << alone.toStdString();
    constexpr int kWorkers = 8;
    constexpr int kRuns = 50;
    // One int per worker lets the threads write without a lock, as each touches only its own
    // element. A vector<bool> would not do, because it packs neighbours into shared bytes.
    std::vector<int> same(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        workers.emplace_back([&text, &alone, &same, w] {
            for (int run = 0; run < kRuns; ++run) {
                same[std::size_t(w)] += markdownToHtml(text) == alone ? 1 : 0;
            }
        });
    }
    // Joining makes the counts complete and visible to this thread before they are read.
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Each of the 8 workers must have matched in all 50 runs, 400 renderings in total; the
    // position of a lower count tells which worker differed.
    EXPECT_EQ(same, std::vector<int>(kWorkers, kRuns));
}

}  // namespace
}  // namespace tolvane
