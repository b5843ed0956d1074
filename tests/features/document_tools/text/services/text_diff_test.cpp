#include "features/document_tools/text/services/text_diff_service.h"

#include "core/utils/app_errors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// A side's blocks as "type:start-end:content" items.
QStringList shape(const QList<DiffBlock>& blocks)
{
    static const char* const names[] = {"same", "added", "removed", "modified"};
    QStringList items;
    for (const DiffBlock& b : blocks) {
        items << u"%1:%2-%3:%4"_s.arg(QLatin1String(names[int(b.type)])).arg(b.startLine).arg(b.endLine).arg(b.content);
    }
    return items;
}

struct DiffCase {
    const char* name;
    QString left, right;
    QStringList leftBlocks, rightBlocks;
    int unchanged, modified, removed, added;
    double similarity;
};

TEST(TextDiffTest, BlocksCountsAndSimilarity)
{
    const DiffCase cases[] = {
        {"both empty", {}, {}, {}, {}, 0, 0, 0, 0, 1.0},
        {"left empty", {}, u"a\nb"_s, {}, {u"added:1-2:a\nb"_s}, 0, 0, 0, 2, 0.0},
        {"one modified", u"a\nb\nc"_s, u"a\nx\nc"_s, {u"same:1-1:a"_s, u"modified:2-2:b"_s, u"same:3-3:c"_s},
         {u"same:1-1:a"_s, u"modified:2-2:x"_s, u"same:3-3:c"_s}, 2, 1, 0, 0, 2.0 / 3},
        // A last line without its feed is not the line with one, as diff has it.
        {"final feed", u"a\nb"_s, u"a\nb\n"_s, {u"same:1-1:a"_s, u"modified:2-2:b"_s},
         {u"same:1-1:a"_s, u"modified:2-2:b"_s}, 1, 1, 0, 0, 0.5},
        // A final feed ends the last line: no empty line after it.
        {"final feed on both", u"a\nb\n"_s, u"a\nx\n"_s, {u"same:1-1:a"_s, u"modified:2-2:b"_s},
         {u"same:1-1:a"_s, u"modified:2-2:x"_s}, 1, 1, 0, 0, 0.5},
        {"a line against the same line twice keeps the later", u"b\n"_s, u"b\nb\n"_s, {u"same:1-1:b"_s},
         {u"added:1-1:b"_s, u"same:2-2:b"_s}, 1, 0, 0, 1, 0.5},
        {"a line added before the final feed", u"a\n"_s, u"a\nb\n"_s, {u"same:1-1:a"_s},
         {u"same:1-1:a"_s, u"added:2-2:b"_s}, 1, 0, 0, 1, 0.5},
        {"empty lines before the final feed", u"a\n\n"_s, u"a\n"_s, {u"same:1-1:a"_s, u"removed:2-2:"_s},
         {u"same:1-1:a"_s}, 1, 0, 1, 0, 0.5},
        {"a feed alone", u"\n"_s, u"\n"_s, {u"same:1-1:"_s}, {u"same:1-1:"_s}, 1, 0, 0, 0, 1.0},
        {"modified then removed", u"a\nb\nc"_s, u"x\ny"_s, {u"modified:1-2:a\nb"_s, u"removed:3-3:c"_s},
         {u"modified:1-2:x\ny"_s}, 0, 2, 1, 0, 0.0},
        {"tie keeps the later common line", u"a\nb\n"_s, u"b\na\n"_s, {u"removed:1-1:a"_s, u"same:2-2:b"_s},
         {u"same:1-1:b"_s, u"added:2-2:a"_s}, 1, 0, 1, 1, 0.5},
        {"carriage return differs", u"a\r\nb"_s, u"a\nb"_s, {u"modified:1-1:a\r"_s, u"same:2-2:b"_s},
         {u"modified:1-1:a"_s, u"same:2-2:b"_s}, 1, 1, 0, 0, 0.5},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DiffResult r = TextDiffService::instance().compareTexts(c.left, c.right);
        EXPECT_EQ(shape(r.leftBlocks), c.leftBlocks);
        EXPECT_EQ(shape(r.rightBlocks), c.rightBlocks);
        EXPECT_EQ(r.unchangedCount, c.unchanged);
        EXPECT_EQ(r.modifiedCount, c.modified);
        EXPECT_EQ(r.removedCount, c.removed);
        EXPECT_EQ(r.addedCount, c.added);
        EXPECT_DOUBLE_EQ(r.similarity, c.similarity);
    }
}

// What GNU diff makes of two texts: its unchanged lines, and the lines of each side in its hunks
// ("<" and ">"). None where diff is not installed.
struct LineFigures {
    int unchanged, leftChanged, rightChanged;
    bool operator==(const LineFigures&) const = default;
};

std::optional<LineFigures> diffFigures(const QString& left, const QString& right)
{
    const QString diff = QStandardPaths::findExecutable(u"diff"_s);
    QTemporaryDir folder;
    if (diff.isEmpty() || !folder.isValid()) {
        return std::nullopt;
    }
    const auto write = [&folder](const QString& name, const QString& text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    };
    if (!write(u"left"_s, left) || !write(u"right"_s, right)) {
        return std::nullopt;
    }
    QProcess process;
    process.start(diff, {folder.filePath(u"left"_s), folder.filePath(u"right"_s)});
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1) {
        return std::nullopt;
    }
    int fromLeft = 0;
    int fromRight = 0;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        fromLeft += int(line.startsWith("< "));
        fromRight += int(line.startsWith("> "));
    }
    const qsizetype leftLines = left.count(u'\n') + qsizetype(!left.isEmpty() && !left.endsWith(u'\n'));
    return LineFigures{int(leftLines) - fromLeft, fromLeft, fromRight};
}

LineFigures figuresOf(const DiffResult& r)
{
    return {r.unchangedCount, r.removedCount + r.modifiedCount, r.addedCount + r.modifiedCount};
}

// Lines are counted as GNU diff counts them: a final feed ends the last line (it does not start an
// empty one), a last line without its feed differs from the same line with one, and a "\r" is part
// of its line. The figures were measured with diff; where diff is installed it is asked again.
TEST(TextDiffTest, LinesAreCountedAsDiffCountsThem)
{
    const struct {
        const char* name;
        QString left, right;
        LineFigures diff;
        double similarity;
    } cases[] = {
        {"one feed at the end of each", u"a\nb\nc\nd\n"_s, u"a\nB\nc\nd\ne\n"_s, {3, 1, 2}, 3.0 / 5},
        {"no feed at the end of either", u"a\nb\nc\nd"_s, u"a\nB\nc\nd\ne"_s, {2, 2, 3}, 2.0 / 5},
        {"a feed at the end of one side", u"a\nb"_s, u"a\nb\n"_s, {1, 1, 1}, 0.5},
        {"two feeds at the end", u"a\nb\n\n"_s, u"a\nb\n\n\n"_s, {3, 0, 1}, 3.0 / 4},
        {"a feed alone on each", u"\n"_s, u"\n"_s, {1, 0, 0}, 1.0},
        {"CRLF on both", u"a\r\nb\r\n"_s, u"a\r\nB\r\n"_s, {1, 1, 1}, 0.5},
        {"CRLF against LF", u"a\r\nb\r\n"_s, u"a\nb\n"_s, {0, 2, 2}, 0.0},
        {"empty left", QString(), u"a\nb\n"_s, {0, 0, 2}, 0.0},
        {"empty right", u"x\n"_s, QString(), {0, 1, 0}, 0.0},
        {"a feed against nothing", QString(), u"\n"_s, {0, 0, 1}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DiffResult r = TextDiffService::instance().compareTexts(c.left, c.right);
        EXPECT_EQ(figuresOf(r), c.diff);
        EXPECT_DOUBLE_EQ(r.similarity, c.similarity);
        if (const std::optional<LineFigures> measured = diffFigures(c.left, c.right)) {
            EXPECT_EQ(*measured, c.diff) << "what diff says now";
        }
    }
}

TEST(TextDiffTest, LongTextsCompareAndOnlyOversizedOnesAreRefused)
{
    // 5000 lines against 5000 differing lines, and a long text against itself with one change.
    const QString xs = QString(u"x\n"_s).repeated(4999) + u"x"_s;
    const DiffResult apart = TextDiffService::instance().compareTexts(xs, QString(xs).replace(u'x', u'y'));
    EXPECT_EQ(apart.modifiedCount, 5000);
    QStringList lines;
    for (int i = 0; i < 20000; ++i) {
        lines << u"line %1"_s.arg(i);
    }
    QStringList changed = lines;
    changed[10000] = u"changed"_s;
    const DiffResult near = TextDiffService::instance().compareTexts(lines.join(u'\n'), changed.join(u'\n'));
    EXPECT_EQ(near.unchangedCount, 19999);
    EXPECT_EQ(near.modifiedCount, 1);

    const QString mostLines = QString(u"x\n"_s).repeated(TextDiffService::kMaxLines - 1) + u"x"_s;
    EXPECT_EQ(TextDiffService::instance().compareTexts(mostLines, mostLines).unchangedCount, TextDiffService::kMaxLines);
    const QString tooManyLines = QString(u"x\n"_s).repeated(TextDiffService::kMaxLines) + u"x"_s;  // one line more
    const QString tooLong(TextDiffService::kMaxTextLength + 1, u'x');
    for (const QString* text : {&tooManyLines, &tooLong}) {
        try {
            TextDiffService::instance().compareTexts(u"x"_s, *text);
            FAIL() << "an oversized text was compared";
        } catch (const ArgumentError& error) {
            EXPECT_TRUE(error.message().startsWith(u"文本过大"_s)) << error.message().toStdString();
        }
    }
}

// The longest common subsequence by the full table, as a reference for small inputs.
int referenceCommonLength(const QStringList& a, const QStringList& b)
{
    std::vector<std::vector<int>> table(std::size_t(a.size() + 1), std::vector<int>(std::size_t(b.size() + 1), 0));
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

TEST(TextDiffTest, FindsALongestCommonSubsequenceAndCoversEveryLine)
{
    std::mt19937 random(20260301);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Few distinct lines, so that many alignments tie.
        const auto make = [&random](int count, int alphabet) {
            QStringList made;
            for (int i = 0; i < count; ++i) {
                made << QString(QChar(char16_t(u'a' + random() % unsigned(alphabet))));
            }
            return made;
        };
        const QStringList a = make(int(random() % 40), 2 + round % 5);
        const QStringList b = make(int(random() % 40), 2 + round % 5);
        // Every line ends with its feed, so lines compare by their letters alone; an empty list
        // is the empty text.
        const auto text = [](const QStringList& lines) { return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n'; };
        const DiffResult r = TextDiffService::instance().compareTexts(text(a), text(b));
        EXPECT_EQ(r.unchangedCount, referenceCommonLength(a, b));
        for (const auto& [blocks, total] : {std::pair{r.leftBlocks, a.size()}, std::pair{r.rightBlocks, b.size()}}) {
            int next = 1;
            for (const DiffBlock& block : blocks) {
                EXPECT_EQ(block.startLine, next);
                next = block.endLine + 1;
            }
            EXPECT_EQ(next - 1, total);
        }
    }
}

// The comparison as plainly as it can be written: the whole table, the walk back from the far
// corner that steps left on a tie, and each gap between matches as modified lines paired by
// position, then the rest removed or added. The shapes and counts it gives are what the service
// must give for every text the table can hold.
struct PlainDiff {
    QStringList leftBlocks, rightBlocks;
    int unchanged = 0, modified = 0, removed = 0, added = 0;
};

PlainDiff plainDiff(const QString& leftText, const QString& rightText)
{
    // A final feed ends the last line; a last line without one is marked apart.
    const auto linesOf = [](const QString& text) {
        QStringList lines = text.isEmpty() ? QStringList{} : text.split(u'\n');
        if (text.endsWith(u'\n')) {
            lines.removeLast();
        }
        return lines;
    };
    const QStringList a = linesOf(leftText);
    const QStringList b = linesOf(rightText);
    const qsizetype n = a.size(), m = b.size();
    const bool leftOpen = !leftText.isEmpty() && !leftText.endsWith(u'\n');
    const bool rightOpen = !rightText.isEmpty() && !rightText.endsWith(u'\n');
    const auto equal = [&](qsizetype i, qsizetype j) {
        return a[i] == b[j] && (leftOpen && i == n - 1) == (rightOpen && j == m - 1);
    };
    std::vector<std::vector<int>> table(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            table[i][j] = equal(i - 1, j - 1) ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    std::vector<std::pair<qsizetype, qsizetype>> matches;
    for (qsizetype i = n, j = m; i > 0 && j > 0;) {
        if (equal(i - 1, j - 1)) {
            matches.insert(matches.begin(), {--i, --j});
        } else if (table[i - 1][j] > table[i][j - 1]) {
            --i;
        } else {
            --j;
        }
    }
    matches.push_back({n, m});  // the last gap
    PlainDiff d;
    qsizetype li = 0, ri = 0;
    const auto item = [](const char* type, const QStringList& lines, qsizetype from, qsizetype count) {
        return u"%1:%2-%3:%4"_s.arg(QLatin1String(type)).arg(from + 1).arg(from + count).arg(lines.mid(from, count).join(u'\n'));
    };
    for (const auto& [mi, mj] : matches) {
        const qsizetype k = std::min(mi - li, mj - ri);
        if (k > 0) {
            d.leftBlocks << item("modified", a, li, k);
            d.rightBlocks << item("modified", b, ri, k);
            d.modified += int(k);
        }
        if (mi - li > k) {
            d.leftBlocks << item("removed", a, li + k, mi - li - k);
            d.removed += int(mi - li - k);
        }
        if (mj - ri > k) {
            d.rightBlocks << item("added", b, ri + k, mj - ri - k);
            d.added += int(mj - ri - k);
        }
        if (mi < n && mj < m) {
            d.leftBlocks << item("same", a, mi, 1);
            d.rightBlocks << item("same", b, mj, 1);
            ++d.unchanged;
        }
        li = mi + 1;
        ri = mj + 1;
    }
    return d;
}

void expectSameAsPlainDiff(const QString& left, const QString& right)
{
    const PlainDiff expected = plainDiff(left, right);
    const DiffResult r = TextDiffService::instance().compareTexts(left, right);
    EXPECT_EQ(shape(r.leftBlocks), expected.leftBlocks);
    EXPECT_EQ(shape(r.rightBlocks), expected.rightBlocks);
    EXPECT_EQ(r.unchangedCount, expected.unchanged);
    EXPECT_EQ(r.modifiedCount, expected.modified);
    EXPECT_EQ(r.removedCount, expected.removed);
    EXPECT_EQ(r.addedCount, expected.added);
}

TEST(TextDiffTest, ChoosesTheTablesAlignmentAmongEquallyLongOnes)
{
    // The table walk keeps "}" against the right's second line and pairs nothing.
    const QString left = u"}\ny = 2;\n\n\n"_s;
    const QString right = u"\n}\n"_s;
    const DiffResult r = TextDiffService::instance().compareTexts(left, right);
    EXPECT_EQ(r.modifiedCount, 0);
    EXPECT_EQ(r.removedCount, 3);
    EXPECT_EQ(r.addedCount, 1);
    expectSameAsPlainDiff(left, right);

    // Code-like lines with many repeats and empty lines, where equally long alignments abound; now
    // and then more than 64 lines a side, so that a table row spans several machine words.
    const QString pool[] = {u""_s, u""_s, u"}"_s, u"{"_s, u"y = 2;"_s, u"x = 1;"_s, u"return x;"_s, u"    }"_s,
                            u"// note"_s, u"\r"_s};
    std::mt19937 random(20261230);
    const auto make = [&](int count, int distinct) {
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            lines << pool[random() % unsigned(distinct)];
        }
        return lines.join(u'\n');
    };
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        const int longest = round % 20 == 0 ? 150 : 12;
        const int distinct = 2 + int(random() % 9);
        const QString a = make(int(random() % unsigned(longest + 1)), distinct);
        const QString b = round % 3 == 0 ? make(int(random() % unsigned(longest + 1)), distinct) : [&] {
            // A revision of a: a few lines changed, dropped or inserted.
            QStringList lines = a.split(u'\n');
            for (int edits = int(random() % 4); edits > 0 && !lines.isEmpty(); --edits) {
                const qsizetype at = qsizetype(random() % unsigned(lines.size()));
                switch (random() % 3) {
                case 0: lines[at] = pool[random() % 10]; break;
                case 1: lines.removeAt(at); break;
                default: lines.insert(at, pool[random() % 10]);
                }
            }
            return lines.join(u'\n');
        }();
        expectSameAsPlainDiff(a, b);
        if (HasFailure()) {
            break;
        }
    }
}

TEST(TextDiffTest, ATableOfMillionsOfCellsGivesTheSameAlignment)
{
    // 2,000 lines a side, well inside the table's bound, with long stretches in common.
    std::mt19937 random(7);
    QStringList a;
    for (int i = 0; i < 2000; ++i) {
        a << (random() % 4 == 0 ? QString() : u"line %1"_s.arg(random() % 300));
    }
    QStringList b = a;
    for (int edit = 0; edit < 200; ++edit) {
        const qsizetype at = qsizetype(random() % unsigned(b.size()));
        if (random() % 2 == 0) {
            b.removeAt(at);
        } else {
            b.insert(at, u"line %1"_s.arg(random() % 300));
        }
    }
    expectSameAsPlainDiff(a.join(u'\n'), b.join(u'\n'));
}

// Source-like lines and a revision with one line in a hundred changed, inserted or removed, as a
// long file and its next version differ; some lines empty, some ending in "\r", some beyond the
// Basic Multilingual Plane, many repeated.
std::pair<QString, QString> revisedSource(int lines, unsigned seed)
{
    std::mt19937 random(seed);
    QStringList original;
    QStringList revised;
    for (int i = 0; i < lines; ++i) {
        QString line;
        switch (random() % 16) {
        case 0: break;
        case 1: line = u"}"_s; break;
        case 2: line = u"    return value_%1; // \U0001F600 \u4E2D"_s.arg(random() % 50); break;
        case 3: line = u"    value_%1 = 0;\r"_s.arg(i % 211); break;
        default: line = u"    value_%1 = compute(%2, \"%3\");"_s.arg(i).arg(i % 97).arg(random() % 100003);
        }
        original << line;
        switch (random() % 300) {
        case 0: revised << line + u" // changed"_s; break;
        case 1: revised << line << u"    inserted_%1();"_s.arg(i); break;
        case 2: break;
        case 3: revised << QString(); break;
        default: revised << line;
        }
    }
    return {original.join(u'\n'), revised.join(u'\n')};
}

TEST(TextDiffTest, LongRevisionsKeepTheirAlignment)
{
    // Far beyond the table's bound, where the search by snakes runs: the blocks it gives for these
    // texts are pinned by their digest, so that a change to how lines are read, numbered or
    // matched cannot move a single block unnoticed.
    const struct {
        int lines;
        unsigned seed;
        const char* digest;
    } cases[] = {
        {60'000, 1, "9d7130823ede80fd4b5897f1db002c207eafd4af09419a9d67021b7dab72943d"},
        {120'000, 2, "10b85574bc3a621bb04f38ca603dcc062ab380aa287173c4e5627727f473cc6b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const auto [left, right] = revisedSource(c.lines, c.seed);
        const DiffResult r = TextDiffService::instance().compareTexts(left, right);
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const QList<DiffBlock>* blocks : {&r.leftBlocks, &r.rightBlocks}) {
            digest.addData(shape(*blocks).join(u'\x1f').toUtf8());
            digest.addData("\x1e");
        }
        digest.addData(u"%1 %2 %3 %4"_s.arg(r.unchangedCount).arg(r.modifiedCount).arg(r.removedCount).arg(r.addedCount).toUtf8());
        EXPECT_EQ(digest.result().toHex().toStdString(), c.digest);
        EXPECT_GT(r.unchangedCount, c.lines * 97 / 100);
    }
}

// Two sides of very different lengths, far beyond the table's bound: a text of 100,000 lines
// against a thousand of its lines, from its start or from its end, with ten removed and fifty
// changed. The search keeps the long common run where it is instead of spreading the short side
// over the long one, also when the run lies at the far end, beyond what a search from the start
// reaches within its budget. Lines of numbered words (all different) and lines of a few words from
// a small vocabulary (many repeats) are both tried; the counts are diff's, measured, and asked of
// diff again where it is installed.
TEST(TextDiffTest, AShortRevisionOfALongTextKeepsItsAlignment)
{
    const struct {
        const char* name;
        bool repeats;
        int from;  // where the thousand lines start in the long text
        LineFigures diff;
    } cases[] = {
        {"numbered lines, the start", false, 0, {940, 99'060, 50}},
        {"numbered lines, the end", false, 99'000, {940, 99'060, 50}},
        {"a small vocabulary, the start", true, 0, {940, 99'060, 50}},
        {"a small vocabulary, the end", true, 99'000, {940, 99'060, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(20270103);
        static const char* const words[] = {"data", "line", "text", "run", "fast", "slow", "and", "it", "of", "we"};
        QStringList lines;
        for (int i = 0; i < 100'000; ++i) {
            QString line = c.repeats ? QString() : u"%1"_s.arg(i, 6, 10, QChar(u'0'));
            for (int w = 0, count = c.repeats ? 1 + int(random() % 3) : 6; w < count; ++w) {
                line += (line.isEmpty() ? u""_s : u" "_s) + QLatin1String(words[random() % 10]);
            }
            lines << line;
        }
        std::vector<int> order(1000);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        const std::set<int> removed(order.begin(), order.begin() + 10);
        const std::set<int> changed(order.begin() + 10, order.begin() + 60);
        QStringList revised;
        for (int i = 0; i < 1000; ++i) {
            const QString& line = lines[c.from + i];
            if (!removed.contains(i)) {
                revised << (changed.contains(i) ? line + u" (changed)"_s : line);
            }
        }
        const QString left = lines.join(u'\n') + u'\n';
        const QString right = revised.join(u'\n') + u'\n';
        const DiffResult r = TextDiffService::instance().compareTexts(left, right);
        const LineFigures ours = figuresOf(r);
        EXPECT_NEAR(ours.unchanged, c.diff.unchanged, 3);
        EXPECT_NEAR(ours.leftChanged, c.diff.leftChanged, 3);
        EXPECT_NEAR(ours.rightChanged, c.diff.rightChanged, 3);
        if (const std::optional<LineFigures> measured = diffFigures(left, right)) {
            EXPECT_EQ(*measured, c.diff) << "what diff says now: " << measured->unchanged << " " << measured->leftChanged << " "
                                         << measured->rightChanged;
        }
    }
}

}  // namespace
}  // namespace tolvane
