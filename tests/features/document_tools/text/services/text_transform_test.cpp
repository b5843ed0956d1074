/*
 * Drives the text transforms through the shared service instance, mostly as tables of input and
 * expected output, and checks the pinyin converter and the script tables beneath them directly.
 * The expected strings are the rules in force, odd-looking results included, so a change of
 * behaviour shows as a changed row. Script conversion is also measured against the opencc program
 * and its dictionaries. Where those are not installed, the checks that need them are skipped or
 * left out, while the fixed expectations still run. The two prose constants feed both the direct
 * comparison and the long generated texts.
 */
#include "features/document_tools/text/services/pinyin_converter.h"
#include "features/document_tools/text/services/script_table.h"
#include "features/document_tools/text/services/text_transform_service.h"

#include "core/utils/app_errors.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

using Transform = std::function<QString(const TextTransformService&, const QString&)>;

// One row of a table test. The service is an argument of transform rather than captured by it, so
// a row is plain data and the loop decides which instance runs it; name is what a failure prints.
struct TransformCase {
    const char* name;
    Transform transform;
    QString input;
    QString expected;
};

// Pastes a method name into a lambda, so it fits methods callable with the text alone.
// addPinyinAnnotation also needs a mode and gets its lambdas written out.
#define T(method) [](const TextTransformService& s, const QString& t) { return s.method(t); }

// Words are split where a small letter meets a capital and at separators, not inside a run of
// capitals or after a digit: getXMLResponse is get and XMLResponse, hence get_xmlresponse, and
// version2Update stays one word. Sentence case puts one space after each mark whatever follows, so
// 3.14 becomes "3. 14" and a feed after a full stop turns into a space.
TEST(TextTransformTest, TransformsByTheirRules)
{
    // Line methods treat a final feed as starting an empty line. Sorting b, B, a and that empty
    // line puts the empty one first, then B before a, as capitals have lower code units. Removing
    // duplicates from a, b, a and two empty lines leaves a, b and one empty line, which reads as
    // "a\nb\n". Numbering an empty text still numbers its one empty line.
    const TransformCase cases[] = {
        {"title spaces", T(toTitleCase), u"HELLO  wORLD"_s, u"Hello  World"_s},
        {"title feed", T(toTitleCase), u"hello\nworld"_s, u"Hello\nworld"_s},
        {"sentence", T(toSentenceCase), u"hello.WORLD! how ARE you?"_s, u"Hello. World! How are you?"_s},
        {"sentence pi", T(toSentenceCase), u"3.14"_s, u"3. 14"_s},
        {"sentence feed", T(toSentenceCase), u"one.\ntwo"_s, u"One. Two"_s},
        {"sentence no mark", T(toSentenceCase), u"a\nb"_s, u"A\nb"_s},
        {"sentence marks", T(toSentenceCase), u"a?!b"_s, u"A? ! B"_s},
        {"toggle", T(toggleCase), u"Hello 世界"_s, u"hELLO 世界"_s},
        {"camel acronym", T(toCamelCase), u"getXMLResponse"_s, u"getXmlresponse"_s},
        {"pascal acronym", T(toPascalCase), u"getXMLResponse"_s, u"GetXmlresponse"_s},
        {"snake acronym", T(toSnakeCase), u"getXMLResponse"_s, u"get_xmlresponse"_s},
        {"constant acronym", T(toConstantCase), u"getXMLResponse"_s, u"GET_XMLRESPONSE"_s},
        {"camel separators", T(toCamelCase), u"user_id-value  name"_s, u"userIdValueName"_s},
        {"snake digit", T(toSnakeCase), u"version2Update"_s, u"version2update"_s},
        {"snake chinese", T(toSnakeCase), u"你好 世界"_s, u"你好_世界"_s},
        {"kebab alternating", T(toKebabCase), u"aBcD"_s, u"a-bc-d"_s},
        {"camel empty", T(toCamelCase), u" _- "_s, QString()},
        {"sort asc", T(sortLinesAsc), u"b\nB\na\n"_s, u"\nB\na\nb"_s},
        {"sort desc", T(sortLinesDesc), u"b\nB\na"_s, u"b\na\nB"_s},
        {"reverse lines", T(reverseLines), u"1\n2\n3"_s, u"3\n2\n1"_s},
        {"dedup", T(removeDuplicateLines), u"a\nb\na\n\n"_s, u"a\nb\n"_s},
        {"numbers", T(addLineNumbers), u"x\ny"_s, u"1. x\n2. y"_s},
        {"numbers empty", T(addLineNumbers), QString(), u"1. "_s},
        {"remove numbers", T(removeLineNumbers), u"1. a\n2) b\n3] c\n4: d\n5 e\n12abc"_s, u"a\nb\nc\nd\ne\n12abc"_s},
        {"trim empty lines", T(trimEmptyLines), u"a\n \n\t\nb\n"_s, u"a\nb"_s},
        {"trim spaces", T(trimSpaces), u"  a   b \n  c  "_s, u"a b \n c"_s},
        {"collapse", T(collapseWhitespace), u"a \n\t b"_s, u"a b"_s},
        {"remove whitespace", T(removeAllWhitespace), u"a b\n\u3000c"_s, u"abc"_s},
        {"strip html", T(stripHtmlTags), u"<p>a &amp; <b>b</b></p>"_s, u"a &amp; b"_s},
        {"strip open tag", T(stripHtmlTags), u"a <b\nc> d < e"_s, u"a  d < e"_s},
        {"special", T(removeSpecialChars), u"a_1, é！中ア😀\n"_s, u"a_1 中\n"_s},
        {"remove digits", T(removeNumbers), u"a1b22"_s, u"ab"_s},
        {"keep digits", T(keepOnlyNumbers), u"a1\nb2"_s, u"12"_s},
        {"keep letters", T(keepOnlyLetters), u"a1 B中"_s, u"aB"_s},
        {"keep chinese", T(keepOnlyChinese), u"a中,文"_s, u"中文"_s},
        {"reverse pairs", T(reverseText), QString::fromUcs4(U"ab😀\nc"), QString::fromUcs4(U"c\n😀ba")},
        {"full width", T(toFullWidth), u"A b!"_s, u"Ａ　ｂ！"_s},
        {"half width", T(toHalfWidth), u"Ａ　ｂ！"_s, u"A b!"_s},
        {"traditional", T(toTraditional), u"后来"_s, u"後來"_s},
        {"traditional by the word", T(toTraditional), u"表示 手表"_s, u"表示 手錶"_s},
        {"traditional of 这", T(toTraditional), u"这个"_s, u"這個"_s},
        {"simplified", T(toSimplified), u"錶示 手錶"_s, u"表示 手表"_s},
        {"tone numbers", T(toPinyinWithToneNumber), u"你好"_s, u"ni3 hao3"_s},
        {"no tones", T(toPinyin), u"你好ab"_s, u"ni hao a b"_s},
        {"tone marks", T(toPinyinWithTone), u"你好"_s, u"nǐ hǎo"_s},
        {"u umlaut", T(toPinyinWithToneNumber), u"女绿"_s, u"nv3 lv4"_s},
        {"traditional read as simplified", T(toPinyin), u"後來"_s, u"hou lai"_s},
        {"phrase", T(toPinyin), u"中国银行"_s, u"zhong guo yin hang"_s},
        {"kept items", T(toPinyin), u"好, a"_s, u"hao ,   a"_s},
        {"pinyin empty", T(toPinyin), QString(), QString()},
    };
    // EXPECT lets the remaining rows run after a mismatch, so one run shows every row that a rule
    // change touches.
    for (const TransformCase& c : cases) {
        EXPECT_EQ(c.transform(TextTransformService::instance(), c.input), c.expected) << c.name;
    }
}

// The reading goes to the Chinese character alone; the letter a passes through in each mode.
TEST(TextTransformTest, PinyinAnnotationModes)
{
    const auto& service = TextTransformService::instance();
    // The newline mode puts the readings on a line above the text instead of beside each
    // character. The last row names a mode that does not exist and gets the bracket form, so an
    // unknown mode is not an error.
    const std::pair<const char*, QString> cases[] = {
        {"inline", u"中[zhōng]a"_s},
        {"newline", u"zhōng\n中a"_s},
        {"bracket", u"中(zhōng)a"_s},
        {"ruby", u"<ruby>中<rp>(</rp><rt>zhōng</rt><rp>)</rp></ruby>a"_s},
        {"other", u"中(zhōng)a"_s},
    };
    for (const auto& [mode, expected] : cases) {
        EXPECT_EQ(service.addPinyinAnnotation(u"中a"_s, QString::fromLatin1(mode)), expected) << mode;
    }
}

// Every transform refuses a text one code unit past the bound before it does any work, in the
// tables' words, and takes a text at the bound.
TEST(TextTransformTest, ATextBeyondTheBoundIsRefusedByEveryTransform)
{
    // Listed by hand: a new transform is covered once it has a row here. The annotation has one
    // row per named mode.
    const std::pair<const char*, Transform> transforms[] = {
        {"toUpperCase", T(toUpperCase)},
        {"toLowerCase", T(toLowerCase)},
        {"toTitleCase", T(toTitleCase)},
        {"toSentenceCase", T(toSentenceCase)},
        {"toggleCase", T(toggleCase)},
        {"toCamelCase", T(toCamelCase)},
        {"toPascalCase", T(toPascalCase)},
        {"toSnakeCase", T(toSnakeCase)},
        {"toKebabCase", T(toKebabCase)},
        {"toConstantCase", T(toConstantCase)},
        {"sortLinesAsc", T(sortLinesAsc)},
        {"sortLinesDesc", T(sortLinesDesc)},
        {"reverseLines", T(reverseLines)},
        {"removeDuplicateLines", T(removeDuplicateLines)},
        {"addLineNumbers", T(addLineNumbers)},
        {"removeLineNumbers", T(removeLineNumbers)},
        {"trimEmptyLines", T(trimEmptyLines)},
        {"trimSpaces", T(trimSpaces)},
        {"removeAllWhitespace", T(removeAllWhitespace)},
        {"collapseWhitespace", T(collapseWhitespace)},
        {"stripHtmlTags", T(stripHtmlTags)},
        {"removeSpecialChars", T(removeSpecialChars)},
        {"removeNumbers", T(removeNumbers)},
        {"keepOnlyNumbers", T(keepOnlyNumbers)},
        {"keepOnlyLetters", T(keepOnlyLetters)},
        {"keepOnlyChinese", T(keepOnlyChinese)},
        {"reverseText", T(reverseText)},
        {"toFullWidth", T(toFullWidth)},
        {"toHalfWidth", T(toHalfWidth)},
        {"toTraditional", T(toTraditional)},
        {"toSimplified", T(toSimplified)},
        {"toPinyin", T(toPinyin)},
        {"toPinyinWithTone", T(toPinyinWithTone)},
        {"toPinyinWithToneNumber", T(toPinyinWithToneNumber)},
        {"addPinyinAnnotation bracket", [](const TextTransformService& s, const QString& t) { return s.addPinyinAnnotation(t, u"bracket"_s); }},
        {"addPinyinAnnotation ruby", [](const TextTransformService& s, const QString& t) { return s.addPinyinAnnotation(t, u"ruby"_s); }},
        {"addPinyinAnnotation inline", [](const TextTransformService& s, const QString& t) { return s.addPinyinAnnotation(t, u"inline"_s); }},
        {"addPinyinAnnotation newline", [](const TextTransformService& s, const QString& t) { return s.addPinyinAnnotation(t, u"newline"_s); }},
    };
    const TextTransformService& service = TextTransformService::instance();
    // About 64 MB, made once; every case refuses it before making anything of its own.
    QString text(TextTransformService::kMaxTextLength + 1, u'x');
    for (const auto& [name, transform] : transforms) {
        SCOPED_TRACE(name);
        try {
            // The result is dropped, since reaching the next line is already the failure.
            // ADD_FAILURE does not return, so the other transforms are still tried.
            transform(service, text);
            ADD_FAILURE() << "a text past the bound was transformed";
        } catch (const ArgumentError& refusal) {
            // An ASSERT, because the next line dereferences the optional; without it a refusal
            // lacking a shown text would be read through an empty optional.
            ASSERT_TRUE(refusal.shownText().has_value());
            EXPECT_EQ(refusal.shownText()->key, u"document_tools.result.transform_too_many_characters"_s);
            // The bound stands here as a literal, 33554432 or 32 * 1024 * 1024, so it has to be
            // changed together with kMaxTextLength.
            EXPECT_EQ(refusal.message(), u"文本过大，无法转换：最多 33554432 个字符"_s);
        }
    }

    // Dropping one unit brings the same buffer to exactly the bound. One cheap transform stands
    // for the rest here; its size and last character show that nothing was cut off.
    text.chop(1);
    const QString upper = service.toUpperCase(text);
    EXPECT_EQ(upper.size(), TextTransformService::kMaxTextLength);
    EXPECT_EQ(upper.back(), u'X');
}

TEST(TextTransformTest, PinyinInitialsAndShortestPhrase)
{
    const PinyinConverter& converter = PinyinConverter::instance();
    // Each Chinese character gives the first letter of its reading, while the space and the
    // letters ab are kept as they are.
    EXPECT_EQ(converter.initials(u"你好 ab中国"_s), u"nh abzg"_s);
    // Phrases match from the current position: 银行 is taken, so 行长 is not, and 长 has its first
    // reading.
    EXPECT_EQ(converter.convert(u"银行长"_s, u" "_s, PinyinTone::none), u"yin hang zhang"_s);
    // U+3007 is the character 〇, which lies outside the main block of Chinese characters (4E00 to
    // 9FFF), so a test for that range alone would miss it.
    EXPECT_EQ(converter.single(QChar(0x3007)), u"líng"_s);
}

// An inverse loses an entry whenever two simplified characters share a traditional form, so equal
// sizes show that the pairs are one to one.
TEST(TextTransformTest, ScriptTableHasItsPairsAndInverse)
{
    EXPECT_EQ(simplifiedToTraditional().size(), 431);
    EXPECT_EQ(traditionalToSimplified().size(), 431);
    // These characters map to themselves. value() gives 0 for a missing key, so equality proves
    // that the entry is present.
    for (const char16_t self : {u'暗', u'逃', u'推', u'由', u'育', u'整', u'重'}) {
        EXPECT_EQ(simplifiedToTraditional().value(self), self);
    }
}

// A paragraph of ordinary prose whose characters map by context: 出, 表, 面, 回 and 制 keep or
// change their form by the word, and 这, 数, 缩, 输, 于 always change.
const QString kSimplifiedProse =
    u"这份报表显示，出口数据在第三季度有所回升，于是公司决定缩减开支。他们把输入的数字制成表格，"
    u"面对市场的变化，回头再看这次的演出，面条和手表的销量也在回升。体制改革后，出租车的数量增加了。"_s;
// Must match the simplified text character for character, as it is the expected result one way and
// the input the other way. 表 stays in 報表 but becomes 錶 in 手錶, and 制 stays in 體制 but becomes 製 in
// 製成.
const QString kTraditionalProse =
    u"這份報表顯示，出口數據在第三季度有所回升，於是公司決定縮減開支。他們把輸入的數字製成表格，"
    u"面對市場的變化，回頭再看這次的演出，麪條和手錶的銷量也在回升。體制改革後，出租車的數量增加了。"_s;

// What the opencc program makes of the text with the given configuration, or a null string when
// the program is not installed.
QString openccProgram(const QString& text, const QString& config)
{
    QProcess opencc;
    opencc.start(QStringLiteral("opencc"), {QStringLiteral("-c"), config});
    // False when the program cannot be started, which is how a missing installation is noticed.
    if (!opencc.waitForStarted(10000)) {
        return {};
    }
    opencc.write(text.toUtf8());
    // Tells opencc that its input is complete. With the channel open it would go on waiting for
    // more, and the wait below would run into its timeout.
    opencc.closeWriteChannel();
    // A timeout or a failing exit code also gives the null string, so callers treat a broken run
    // like a missing program.
    if (!opencc.waitForFinished(60000) || opencc.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(opencc.readAllStandardOutput());
}

TEST(TextTransformTest, ScriptConversionOfProseIsOpenccs)
{
    const auto& service = TextTransformService::instance();
    // These two run before the program is looked for, so the fixed texts are checked on every
    // machine.
    EXPECT_EQ(service.toTraditional(kSimplifiedProse), kTraditionalProse);
    EXPECT_EQ(service.toSimplified(kTraditionalProse), kSimplifiedProse);
    // This one call decides for both directions. The later t2s call is not tested for null, so a
    // failure there shows as a mismatch rather than a skip.
    const QString byProgram = openccProgram(kSimplifiedProse, QStringLiteral("s2t.json"));
    if (byProgram.isNull()) {
        GTEST_SKIP() << "the opencc program is not installed (scripts/deps installs it)";
    }
    EXPECT_EQ(service.toTraditional(kSimplifiedProse), byProgram);
    EXPECT_EQ(service.toSimplified(kTraditionalProse), openccProgram(kTraditionalProse, QStringLiteral("t2s.json")));
}

// OpenCC's character table in its text form ("简\t繁 繁…" per line), or empty when not installed.
QHash<char16_t, QStringList> openccCharacters(const QString& name)
{
    const QString dictionary = QStringLiteral("/usr/share/opencc/") + name;
    QHash<char16_t, QStringList> candidates;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("table.txt"));
    QProcess convert;
    // The installed dictionary is binary, so opencc_dict first writes it out as text into the
    // temporary folder, which is removed when the function returns.
    convert.start(QStringLiteral("opencc_dict"), {"-i", dictionary, "-o", text, "-f", "ocd2", "-t", "text"});
    if (!QFile::exists(dictionary) || !convert.waitForFinished(60000) || convert.exitCode() != 0) {
        return candidates;
    }
    QFile file(text);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // A tab at index 1 means that the key is a single UTF-16 unit. Characters beyond the
            // Basic Multilingual Plane take two units and cannot be keys of this hash, so their
            // lines are passed over. For a line "后\t後 后" the key is 后 and mid(2) leaves the
            // candidates 後 and 后.
            if (line.indexOf(QLatin1Char('\t')) == 1) {
                candidates.insert(line.at(0).unicode(), line.mid(2).split(QLatin1Char(' ')));
            }
        }
    }
    return candidates;
}

// Catches transcription slips: every pair that changes a character is one of OpenCC's character
// pairs, simplified to traditional or traditional to simplified (眾 众 is only in the latter).
TEST(TextTransformTest, ScriptTablePairsAreAmongOpenccCharacterPairs)
{
    const QHash<char16_t, QStringList> toTraditional = openccCharacters(QStringLiteral("STCharacters.ocd2"));
    const QHash<char16_t, QStringList> toSimplified = openccCharacters(QStringLiteral("TSCharacters.ocd2"));
    if (toTraditional.isEmpty() || toSimplified.isEmpty()) {
        GTEST_SKIP() << "OpenCC's tables and opencc_dict are not installed (scripts/deps installs them)";
    }
    const QHash<char16_t, char16_t>& table = simplifiedToTraditional();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // An entry that maps to itself converts nothing, so there is no pair to look up.
        if (it.key() == it.value()) {
            continue;
        }
        const QString simplified(QChar(it.key()));
        const QString traditional(QChar(it.value()));
        // A key missing from either hash gives an empty list, which contains nothing, so the pair
        // has to be found in at least one direction.
        EXPECT_TRUE(toTraditional.value(it.key()).contains(traditional) ||
                    toSimplified.value(it.value()).contains(simplified))
            << simplified.toStdString() << " -> " << traditional.toStdString();
    }
}


// Lines of a little prose and many times a two-character word whose conversion needs both
// characters (手表 becomes 手錶, but 手 and 表 alone stay; 乾隆 stays, but 乾 alone becomes 干), with Windows line
// ends and empty lines, until the text is `bytes` long in UTF-8: long enough that the service
// converts it in pieces, and so dense in the word that a piece cut inside a line would split one.
QString linesOf(qsizetype bytes, const QString& prose, const QString& word)
{
    QString text;
    qsizetype written = 0;
    for (int line = 0; written < bytes; ++line) {
        QString piece = prose.left(1 + (line * 37) % 20) + word.repeated(20 + line % 80);
        piece += line % 5 == 0 ? u"\r\n"_s : line % 7 == 0 ? u"\n\n"_s : u"\n"_s;
        written += piece.toUtf8().size();
        text += piece;
    }
    return text;
}

// The service cuts a long text into pieces it converts side by side; the pieces together must
// give what one conversion of each line gives, and what the opencc program gives.
TEST(TextTransformTest, ScriptConversionOfALongTextIsThatOfItsLines)
{
    const auto& service = TextTransformService::instance();
    // 3 << 20 is 3,145,728 bytes. The last line is added whole, so the text may run slightly over.
    const struct {
        const char* name;
        QString text;
        std::function<QString(const QString&)> convert;
        QString config;
    } cases[] = {
        {"to traditional", linesOf(3 << 20, kSimplifiedProse, u"手表"_s), [&](const QString& t) { return service.toTraditional(t); },
         u"s2t.json"_s},
        {"to simplified", linesOf(3 << 20, kTraditionalProse, u"乾隆"_s), [&](const QString& t) { return service.toSimplified(t); },
         u"t2s.json"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString byLines;
        // Splitting at the feed leaves a "\r" on its line, so it goes through the conversion as it
        // does in the whole text.
        for (const QString& line : c.text.split(u'\n')) {
            byLines += c.convert(line) + u'\n';
        }
        // The final feed yields an empty last piece that is given a feed too: "a\n" splits into
        // "a" and "", which rejoin as "a\n\n". Dropping one character restores the original
        // ending.
        byLines.chop(1);
        const QString whole = c.convert(c.text);
        // If nothing were converted at all, the whole and its lines would still agree; this rules
        // that out.
        ASSERT_NE(whole, c.text);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes each, on
        // a failure.
        EXPECT_TRUE(whole == byLines) << "the long text's conversion differs from that of its lines";
        const QString byProgram = openccProgram(c.text, c.config);
        // No skip here: the comparison by lines has already tested the case, and a skip would end
        // the test before the next one.
        if (!byProgram.isNull()) {
            EXPECT_TRUE(whole == byProgram) << "the long text's conversion differs from the opencc program's";
        }
    }
}

// OpenCC stops at a NUL character; the text after one must not be lost, short or long.
TEST(TextTransformTest, ScriptConversionKeepsTheTextAfterANul)
{
    const auto& service = TextTransformService::instance();
    const QString nul(QChar(u'\0'));
    const QString longText = linesOf(1 << 20, kSimplifiedProse, u"手表"_s);
    // The expected value of the long row comes from the service itself, so that row tests how the
    // parts are joined around each NUL, not the conversion of the long text.
    const QString longConverted = service.toTraditional(longText);
    // The rows put a NUL at the start, at the end, next to another and alone, where the text
    // between two NULs is empty. Each must come back in its place and number.
    const TransformCase cases[] = {
        {"between words", T(toTraditional), u"后来"_s + nul + u"后来"_s, u"後來"_s + nul + u"後來"_s},
        {"first and last", T(toTraditional), nul + u"手表"_s + nul, nul + u"手錶"_s + nul},
        {"two in a row", T(toTraditional), u"这"_s + nul + nul + u"个"_s, u"這"_s + nul + nul + u"個"_s},
        {"only", T(toTraditional), nul, nul},
        {"simplified", T(toSimplified), u"手錶"_s + nul + u"後來"_s, u"手表"_s + nul + u"后来"_s},
        {"in a long text", T(toTraditional), longText + nul + longText + nul + u"后来"_s,
         longConverted + nul + longConverted + nul + u"後來"_s},
    };
    for (const TransformCase& c : cases) {
        EXPECT_TRUE(c.transform(service, c.input) == c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
