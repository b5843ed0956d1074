// The packaged translation tables themselves: every file parses, the area tables are complete in
// every shipped language, every key the code asks for is in every language, and a text keeps the
// placeholders the code fills in each language.

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/i18n/translation_asset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

using namespace tolvane;

namespace {

const QStringList kLanguages = {QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en_US")};

// Tables that must hold the same keys in every language (app.json leaves out texts that read the
// same in traditional Chinese, which the resolution chain takes from simplified Chinese).
const QStringList kCompleteTables = {
    QStringLiteral("auth_prompts.json"),
    QStringLiteral("client_update.json"), QStringLiteral("common.json"),
    QStringLiteral("connector_actions.json"), QStringLiteral("convert_results.json"),
    QStringLiteral("document_tool_results.json"),
    QStringLiteral("features.json"),      QStringLiteral("home.json"),
    QStringLiteral("image_tool_results.json"),
    QStringLiteral("neighbours.json"),    QStringLiteral("onboarding.json"),
    QStringLiteral("runtime_repair.json"), QStringLiteral("search.json"),
    QStringLiteral("shell.json"),         QStringLiteral("startup_progress.json"),
    QStringLiteral("storage_setup.json"),
};

QString assetPath(const QString& language, const QString& file)
{
    return QStringLiteral("assets/i18n/") + language + QLatin1Char('/') + file;
}

// Every "{name}", and the value a plural block counts ("{name, plural, …}") read as "{name}" too.
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?:\\}|\\s*,\\s*plural\\s*,)"));
    QSet<QString> names;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        names.insert(QLatin1Char('{') + it.next().captured(1) + QLatin1Char('}'));
    }
    return names;
}

QHash<QString, QString> loadPackaged(const QString& language, const QString& file)
{
    const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, assetPath(language, file));
    return table.value_or(QHash<QString, QString>{});
}

// Every text of one language, by key.
QHash<QString, QString> textsOfLanguage(const QString& language)
{
    QHash<QString, QString> texts;
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& path : translationAssetsOfTag(assets, language)) {
        texts.insert(loadTranslationAsset(I18nService::kDefaultAssetRoot, path).value_or(QHash<QString, QString>{}));
    }
    return texts;
}

}  // namespace

TEST(PackagedTranslationTables, EveryFileParses)
{
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& language : kLanguages) {
        EXPECT_FALSE(translationAssetsOfTag(assets, language).isEmpty()) << language.toStdString();
    }
    for (const QString& path : assets) {
        EXPECT_TRUE(loadTranslationAsset(I18nService::kDefaultAssetRoot, path).has_value()) << path.toStdString();
    }
}

// A key written twice in one table parses, but only its last text is used: an edit to the first
// one would change nothing on screen.
TEST(PackagedTranslationTables, NoKeyIsWrittenTwiceInOneFile)
{
    for (const QString& path : listTranslationAssets(I18nService::kDefaultAssetRoot)) {
        QFile file(QDir(I18nService::kDefaultAssetRoot).filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        std::set<std::string> keys;
        std::vector<std::string> repeated;
        const auto collect = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth == 1 && !keys.insert(parsed.get<std::string>()).second) {
                repeated.push_back(parsed.get<std::string>());
            }
            return true;
        };
        nlohmann::json::parse(bytes.begin(), bytes.end(), collect, false);
        EXPECT_TRUE(repeated.empty()) << path.toStdString() << ": " << (repeated.empty() ? "" : repeated.front());
    }
}

// The files of one language are read in path order into one table, so a key held by two of them
// shows the text of the later file: the earlier text is never seen, and an edit to it changes
// nothing on screen.
TEST(PackagedTranslationTables, NoKeyIsHeldByTwoFilesOfOneLanguage)
{
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& language : kLanguages) {
        QHash<QString, QString> fileOfKey;
        for (const QString& path : translationAssetsOfTag(assets, language)) {
            const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path);
            ASSERT_TRUE(table.has_value()) << path.toStdString();
            for (auto it = table->cbegin(); it != table->cend(); ++it) {
                const QString earlier = fileOfKey.value(it.key());
                EXPECT_TRUE(earlier.isEmpty()) << it.key().toStdString() << " is in " << earlier.toStdString()
                                               << " and " << path.toStdString();
                fileOfKey.insert(it.key(), path);
            }
        }
    }
}

TEST(PackagedTranslationTables, AreaTablesHoldTheSameKeysInEveryLanguage)
{
    for (const QString& file : kCompleteTables) {
        SCOPED_TRACE(file.toStdString());
        const QHash<QString, QString> reference = loadPackaged(kLanguages.first(), file);
        EXPECT_FALSE(reference.isEmpty());
        for (const QString& language : kLanguages.mid(1)) {
            const QHash<QString, QString> other = loadPackaged(language, file);
            const QList<QString> referenceKeys = reference.keys();
            const QList<QString> otherKeys = other.keys();
            EXPECT_EQ(QSet<QString>(referenceKeys.begin(), referenceKeys.end()),
                      QSet<QString>(otherKeys.begin(), otherKeys.end()))
                << language.toStdString();
        }
    }
}

// Compared over each language's whole table, not file by file: a key kept in another file in one
// language is compared too.
TEST(PackagedTranslationTables, TextsOfOneKeyShareTheirPlaceholders)
{
    const QHash<QString, QString> reference = textsOfLanguage(kLanguages.first());
    ASSERT_FALSE(reference.isEmpty());
    for (const QString& language : kLanguages.mid(1)) {
        const QHash<QString, QString> other = textsOfLanguage(language);
        for (auto it = other.cbegin(); it != other.cend(); ++it) {
            const auto base = reference.constFind(it.key());
            if (base != reference.cend()) {
                EXPECT_EQ(placeholders(*base), placeholders(*it))
                    << language.toStdString() << ' ' << it.key().toStdString();
            }
        }
    }
}

namespace {

struct SourceFile {
    QString where;   // the path under the app's source root
    QString text;
};

// The app's sources, read once for all the tests that scan them.
const QList<SourceFile>& appSources()
{
    static const QList<SourceFile> sources = [] {
        QList<SourceFile> read;
        QDirIterator files(QStringLiteral(TOLVANE_APP_SOURCE_ROOT), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            read.append({path.mid(int(qstrlen(TOLVANE_APP_SOURCE_ROOT)) + 1), QString::fromUtf8(file.readAll())});
        }
        return read;
    }();
    return sources;
}

// Keys the code asks for by a literal: tr("key" …), tr(QStringLiteral("key") …), and a key literal
// written next to its Chinese fallback, in either order, as t("key", "回退"), the local text
// helpers and tables such as item("icon", "首页", "nav.home", …) do. Keys built at run time (a
// literal prefix ending in ".") are left out, and so are stored preference names (ending in a
// version, ".v1"), which sit next to a Chinese default value but are never looked up.
QMap<QString, QString> keysUsedInCode()
{
    static const QRegularExpression call(
        QStringLiteral(R"re(\btr\(\s*(?:QStringLiteral\(\s*|u)?"([^"\\]+)")re"));
    static const QString literal = QStringLiteral(R"re((?:QStringLiteral\(\s*|u8?)?")re");
    static const QString key = QStringLiteral(R"re(([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)"\s*\)?)re");
    static const QString chinese =
        QStringLiteral(R"re((?:[^"\\\n]|\\.)*[\x{3400}-\x{9fff}](?:[^"\\\n]|\\.)*"\s*\)?)re");
    static const QRegularExpression keyThenFallback(literal + key + QStringLiteral(R"re(\s*,\s*)re") + literal +
                                                    chinese);
    static const QRegularExpression fallbackThenKey(literal + chinese + QStringLiteral(R"re(\s*,\s*)re") + literal +
                                                    key + QStringLiteral(R"re(\s*[,)])re"));
    static const QRegularExpression preferenceName(QStringLiteral(R"re(\.v[0-9]+$)re"));
    QMap<QString, QString> keys;
    for (const auto& [where, text] : appSources()) {
        const auto collect = [&](const QRegularExpression& pattern) {
            for (auto it = pattern.globalMatch(text); it.hasNext();) {
                const QString found = it.next().captured(1);
                if (!found.endsWith(QLatin1Char('.')) && !preferenceName.match(found).hasMatch()) {
                    keys.insert(found, where);
                }
            }
        };
        collect(call);
        collect(keyThenFallback);
        collect(fallbackThenKey);
    }
    return keys;
}

// The keys a language gives a text; a key whose text is blank shows nothing, so it counts as missing.
QSet<QString> keysOfLanguage(const QString& language)
{
    QSet<QString> keys;
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& path : translationAssetsOfTag(assets, language)) {
        const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path);
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (!it.value().trimmed().isEmpty()) {
                keys.insert(it.key());
            }
        }
    }
    return keys;
}

}  // namespace

// A key missing from a language falls through its chain to another language or to the code's
// Chinese fallback, so the English interface shows Chinese. Every language holds every key itself.
static QString listed(const QStringList& keys)
{
    constexpr int kShown = 40;
    QString text = keys.mid(0, kShown).join(QStringLiteral(", "));
    if (keys.size() > kShown) {
        text += QStringLiteral(" … (%1 in all)").arg(keys.size());
    }
    return text;
}

TEST(PackagedTranslationTables, EveryKeyTheCodeUsesIsInEveryLanguage)
{
    const QMap<QString, QString> used = keysUsedInCode();
    ASSERT_GT(used.size(), 100) << "the source scan found too few keys";
    ASSERT_TRUE(used.contains(QStringLiteral("nav.home"))) << "the scan misses keys written after their fallback";
    for (const QString& language : kLanguages) {
        // Area helpers put their prefix before a key written as "full.title", so a key also counts
        // when it is the tail of a table key.
        QSet<QString> present;
        for (const QString& key : keysOfLanguage(language)) {
            present.insert(key);
            for (qsizetype dot = key.indexOf(QLatin1Char('.')); dot >= 0; dot = key.indexOf(QLatin1Char('.'), dot + 1)) {
                present.insert(key.mid(dot + 1));
            }
        }
        QStringList missing;
        for (auto it = used.cbegin(); it != used.cend(); ++it) {
            if (!present.contains(it.key())) {
                missing.append(it.key());
            }
        }
        EXPECT_TRUE(missing.isEmpty()) << language.toStdString() << " lacks " << listed(missing).toStdString();
    }
}

TEST(PackagedTranslationTables, EveryKeyOfOneLanguageIsInEveryLanguage)
{
    QSet<QString> all;
    QHash<QString, QSet<QString>> byLanguage;
    for (const QString& language : kLanguages) {
        byLanguage.insert(language, keysOfLanguage(language));
        all += byLanguage.value(language);
    }
    for (const QString& language : kLanguages) {
        QStringList missing = (all - byLanguage.value(language)).values();
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << language.toStdString() << " lacks " << listed(missing).toStdString();
    }
}

namespace {

// The names a tr() call fills in, from its argument list as written: {{QStringLiteral("name"), …},
// {"other", …}}, with `open` at the list's first brace. Nested braces (a value built in place) are
// skipped over; strings are read past so that a brace inside one counts for nothing.
QSet<QString> argumentNames(const QString& text, qsizetype open)
{
    static const QRegularExpression name(
        QStringLiteral(R"re(\{\s*(?:QStringLiteral\(\s*|u)?"([A-Za-z_][A-Za-z0-9_]*)")re"));
    QSet<QString> names;
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            for (++i; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
                if (text.at(i) == QLatin1Char('\\')) {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('{')) {
            if (depth == 1) {
                const QRegularExpressionMatch pair =
                    name.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                if (pair.hasMatch()) {
                    names.insert(QLatin1Char('{') + pair.captured(1) + QLatin1Char('}'));
                }
            }
            ++depth;
        } else if (c == QLatin1Char('}') && --depth == 0) {
            break;
        }
    }
    return names;
}

}  // namespace

// The code and the texts agree on what is filled in. A value the code hands over that a text has
// no place for is lost from what the user reads (a failure's reason, most often); a placeholder in
// a text that a call asking with no values at all leaves unfilled shows as written.
TEST(PackagedTranslationTables, TextsShowEveryValueTheCodeFillsInAndNoneItLeavesOut)
{
    static const QString key = QStringLiteral(R"re((?:QStringLiteral\(\s*"([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)"\s*\)|"([a-z][a-z0-9_]*(?:\.[a-z0-9_]+)+)"))re");
    static const QString fallback =
        QStringLiteral(R"re((?:QStringLiteral\(\s*"(?:[^"\\]|\\.)*"\s*\)|"(?:[^"\\]|\\.)*"|std::nullopt))re");
    static const QRegularExpression withValues(QStringLiteral(R"re(\btr\(\s*)re") + key +
                                               QStringLiteral(R"re(\s*,\s*(?:)re") + fallback +
                                               QStringLiteral(R"re(\s*,\s*)?\{)re"));
    static const QRegularExpression withoutValues(QStringLiteral(R"re(\btr\(\s*)re") + key +
                                                  QStringLiteral(R"re(\s*(?:,\s*)re") + fallback +
                                                  QStringLiteral(R"re(\s*)?\))re"));
    QHash<QString, QHash<QString, QString>> textsByLanguage;
    for (const QString& language : kLanguages) {
        textsByLanguage.insert(language, textsOfLanguage(language));
    }
    QStringList lost;
    QStringList unfilled;
    int callsWithValues = 0;
    for (const auto& [where, text] : appSources()) {
        for (auto it = withValues.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch call = it.next();
            const QString found = call.captured(1).isEmpty() ? call.captured(2) : call.captured(1);
            const QSet<QString> filled = argumentNames(text, call.capturedEnd() - 1);
            ++callsWithValues;
            for (const QString& language : kLanguages) {
                const auto shown = textsByLanguage[language].constFind(found);
                if (shown == textsByLanguage[language].cend()) {
                    continue;
                }
                for (const QString& name : filled - placeholders(*shown)) {
                    lost.append(found + QLatin1Char(' ') + language + QLatin1Char(' ') + name + QStringLiteral(" (") +
                                where + QLatin1Char(')'));
                }
            }
        }
        for (auto it = withoutValues.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch call = it.next();
            const QString found = call.captured(1).isEmpty() ? call.captured(2) : call.captured(1);
            for (const QString& language : kLanguages) {
                const auto shown = textsByLanguage[language].constFind(found);
                if (shown != textsByLanguage[language].cend() && !placeholders(*shown).isEmpty()) {
                    unfilled.append(found + QLatin1Char(' ') + language + QStringLiteral(" (") + where + QLatin1Char(')'));
                }
            }
        }
    }
    EXPECT_GT(callsWithValues, 300) << "the source scan found too few calls that fill in values";
    lost.sort();
    unfilled.sort();
    EXPECT_TRUE(lost.isEmpty()) << listed(lost).toStdString();
    EXPECT_TRUE(unfilled.isEmpty()) << listed(unfilled).toStdString();
}

// A Chinese literal handed straight to a widget bypasses the tables: it stays Chinese in every
// language and cannot follow a switch. Texts reach widgets through tr() with a key.
TEST(PackagedTranslationTables, NoWidgetTextIsAChineseLiteral)
{
    static const QRegularExpression direct(QStringLiteral(
        R"re(\b(setText|setPlaceholderText|setToolTip|setAccessibleName|setAccessibleDescription|setWindowTitle|)re"
        R"re(setTitle|setStatusTip|setTabText|addTab|addItem|QLabel|QPushButton|QCheckBox|QRadioButton)\s*\(\s*)re"
        R"re((?:QStringLiteral\(\s*|u8?|QString::fromUtf8\(\s*)?"[^"\n]*[\x{3400}-\x{9fff}])re"));
    QStringList found;
    for (const auto& [where, text] : appSources()) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
            if (direct.match(code).hasMatch()) {
                found.append(where + QLatin1Char(':') + QString::number(i + 1));
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << listed(found).toStdString();
}

// "1 files": an English count written before a plural noun, without the form for one. A count may
// have a few words between it and its noun ("{count} more files", "{count} selected lines").
// Placeholders holding names or lists are not counts, and "{width} × {height} pixels" counts a
// product.
TEST(PackagedTranslationTables, EnglishCountsChooseTheFormOfTheirNoun)
{
    static const QSet<QString> names = {"name", "provider", "plugin", "feature", "range", "formats"};
    static const QSet<QString> endOfCount = {"of", "in", "to", "and", "or", "for", "from", "with", "the", "a", "on",
                                             "at", "by", "per", "each"};
    static const QSet<QString> notNouns = {"is", "has", "was", "its", "this", "does", "as", "plus", "less", "across",
                                           "always", "unless", "yes", "thus"};
    static const QRegularExpression count(
        QStringLiteral(R"re((× ?)?\{([A-Za-z_][A-Za-z0-9_]*)\}((?: [A-Za-z][A-Za-z-]*){1,3}))re"));
    static const QRegularExpression pluralNoun(QStringLiteral("^[a-z]{2,}s$"));
    static const QRegularExpression eitherForm(QStringLiteral(R"re(\{[A-Za-z_][A-Za-z0-9_]*\} +[A-Za-z]+\(s\))re"));
    const QHash<QString, QString> english = textsOfLanguage(QStringLiteral("en_US"));
    ASSERT_FALSE(english.isEmpty());
    QStringList found;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (eitherForm.match(*it).hasMatch()) {
            found.append(it.key());
        }
        for (auto match = count.globalMatch(*it); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            if (m.hasCaptured(1) || names.contains(m.captured(2))) {
                continue;
            }
            for (const QString& word : m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (endOfCount.contains(word) || notNouns.contains(word)) {
                    break;
                }
                if (pluralNoun.match(word).hasMatch()) {
                    found.append(it.key() + QStringLiteral(" (") + m.captured(2) + QLatin1Char(' ') + word +
                                 QLatin1Char(')'));
                    break;
                }
            }
        }
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << listed(found).toStdString();
}

// A plural block with a slip (a missing "other", an unclosed brace) would show as written. Each one
// in the English table gives plain text for a count of 1 and of 2; the Chinese tables count
// without noun forms and keep their plain texts.
TEST(PackagedTranslationTables, PluralFormsAreWellFormedAndEnglishOnly)
{
    static const QRegularExpression block(QStringLiteral(R"re(\{\s*[A-Za-z_][A-Za-z0-9_]*\s*,\s*plural\s*,)re"));
    int blocks = 0;
    for (const QString& language : kLanguages) {
        const QHash<QString, QString> texts = textsOfLanguage(language);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (!block.match(*it).hasMatch()) {
                continue;
            }
            EXPECT_EQ(language, QStringLiteral("en_US")) << it.key().toStdString();
            ++blocks;
            for (const int n : {1, 2}) {
                TrArgs args;
                for (const QString& name : placeholders(*it)) {
                    args.append({name.mid(1, name.size() - 2), n});
                }
                const QString filled = replaceArgs(*it, args);
                EXPECT_FALSE(block.match(filled).hasMatch() || filled.contains(QLatin1Char('{')))
                    << it.key().toStdString() << ": " << filled.toStdString();
            }
        }
    }
    EXPECT_GT(blocks, 100) << "the English table counts its nouns";
}

// An English text with a Chinese character, a full-width mark or curly quotes (drawn a full em
// wide by the Chinese face) reads as half-translated. Allowed: the names of the app's own languages
// in their own script, where the user picks the language of the app, and the sample sentence a
// Chinese voice speaks. The language a text is analysed in is named in English.
TEST(PackagedTranslationTables, EnglishTextsHoldNoChineseCharactersOrMarks)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}\\x{2018}\\x{2019}\\x{201c}\\x{201d}]"));
    static const QSet<QString> ownScript = {
        QStringLiteral("settings.language.zh_CN"),
        QStringLiteral("settings.language.zh_TW"),
        QStringLiteral("plugin_manager.tts.sample.custom_voice_zh"),
    };
    const QHash<QString, QString> english = textsOfLanguage(QStringLiteral("en_US"));
    ASSERT_FALSE(english.isEmpty());
    QStringList found;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (!ownScript.contains(it.key()) && it->contains(chinese)) {
            found.append(it.key());
        }
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << listed(found).toStdString();
}

// Traditional Chinese texts are written in traditional characters: a simplified one among them
// reads as a typing slip to a reader in Taiwan or Hong Kong. The list holds the characters of the
// simplified tables that only simplified Chinese writes (each has a traditional form of its own);
// characters both scripts write (台, 并, 后, 范, 于, ...: each is also a traditional word of
// its own) are not in it.
TEST(PackagedTranslationTables, TraditionalTextsHoldNoSimplifiedOnlyCharacters)
{
    static const QString simplifiedOnly = QString::fromUtf8(
        "万与专业东两严个丰临为举义乐习书产亲仅从仓们价优会传伤体侧倾偿储儿兑关兴内册写决况冻减凭击则刚创删别"
        "办务动励势匀区华协单压厌参双发变叠号吗听启员响唤围国图圆场坏块墙声处备复够头夹奖娇学实审宽对寻导将尝"
        "尽层属带帧帮广库应开异弃张弹强归当录径忆怀态总恶惊惧惩惯愤户执扩扫扬扰护报担拟拣择挂损换据携摄敛数断"
        "无旧时显晓暂术机权条来极构标栏样档检横欢气汇汉没泄泼洁浅测浏渐温滚满滤灯点炼烧状独环现电画畅监盖盘码"
        "础确碍离种积称稳竖筛签简类粤紧纠红约级纪纬纯纳纵纹线组细织终绍经绑结绕绘给络绝统继绪续维综绿缀缓编缩"
        "网罚职联肃胧脑脚艳节荐获蓝虚补装见观规视览觉触计订认让议记讲讶许论设访证评识诈诉诊词译试话询该详语误"
        "说请诺读调谓谢谱负败账质贴费资赖赚赞趋跃踪车轨转轮软轴轻载较辅辑输边达迁过运还这进远违连迟适选递逻邮"
        "邻释鉴钟钥钩钮钱铬链销锁锐错锥键镜长门闭问闲间阅阈队阴阵阶际陆险随隐静韩页顶项顺须颁预领频题颜额风饰"
        "饱馈驱驳驼验骤鲜麦黄齐龄");
    const QHash<QString, QString> traditional = textsOfLanguage(QStringLiteral("zh_TW"));
    ASSERT_FALSE(traditional.isEmpty());
    QStringList found;
    for (auto it = traditional.cbegin(); it != traditional.cend(); ++it) {
        if (std::any_of(it->cbegin(), it->cend(), [](QChar c) { return simplifiedOnly.contains(c); })) {
            found.append(it.key() + QStringLiteral(": ") + *it);
        }
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << listed(found).toStdString();
}

// English names and labels are in sentence case, as most of the app writes them: a tool page
// titled "Merge Videos" beside "Merge PDF" reads as two products. A text whose every word starts in
// capitals (an abbreviation such as "PDF" among them) is Title Case when a word after the first is
// a capitalised common word ("QR Code Tool"); proper names and the names the app gives its own
// things stay, and the one text that names the title-case transform itself is its example.
TEST(PackagedTranslationTables, EnglishNamesAreInSentenceCase)
{
    static const QRegularExpression capitalised(QStringLiteral("^[A-Z][a-z]+$"));
    static const QRegularExpression abbreviation(QStringLiteral("^[A-Z0-9]{2,}$"));
    const QSet<QString> properNames = {QStringLiteral("Chinese"), QStringLiteral("Markdown"),
                                       QStringLiteral("Pinyin"), QStringLiteral("Space")};
    // A theme family and an analysis asset's kind, named so on the screens that offer them.
    const QSet<QString> ownNames = {QStringLiteral("AI Core"), QStringLiteral("KG Schema")};
    const QString titleCaseExample = QStringLiteral("document_tools.to_title_case");
    const QHash<QString, QString> english = textsOfLanguage(QStringLiteral("en_US"));
    ASSERT_FALSE(english.isEmpty());
    QStringList found;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QStringList words = it->split(QLatin1Char(' '));
        const bool allCapitals = words.size() > 1 && std::all_of(words.cbegin(), words.cend(), [](const QString& w) {
            return capitalised.match(w).hasMatch() || abbreviation.match(w).hasMatch();
        });
        if (it.key() == titleCaseExample || ownNames.contains(*it) || !allCapitals) {
            continue;
        }
        if (std::any_of(words.cbegin() + 1, words.cend(),
                        [&](const QString& w) { return capitalised.match(w).hasMatch() && !properNames.contains(w); })) {
            found.append(it.key() + QStringLiteral(": ") + *it);
        }
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << listed(found).toStdString();
}

// One thing has one name in a language: the sidebar entry and the page it opens agree, the
// sharing network reads the same in every text that names it, and so does the AI page (the
// sidebar's name, never a "workbench" beside the "workspace").
TEST(PackagedTranslationTables, OneConceptHasOneNameInEachLanguage)
{
    const struct {
        const char* language;
        const char* network;
        const char* aiPageStem;  // what every name of the AI page starts with
    } languages[] = {
        {"zh_CN", "Quelta共享网络", "AI 工作"},
        {"zh_TW", "Quelta共享網路", "AI 工作"},
        {"en_US", "Quelta sharing network", "AI workspace"},
    };
    static const QRegularExpression named(QStringLiteral("Quelta"));
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        const QHash<QString, QString> texts = textsOfLanguage(QString::fromLatin1(l.language));
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.value(QStringLiteral("nav.voice_production")), texts.value(QStringLiteral("voice_production.title")));
        const QString network = QString::fromUtf8(l.network);
        const QString aiPage = texts.value(QStringLiteral("nav.llm"));
        const QString aiPageStem = QString::fromUtf8(l.aiPageStem);
        ASSERT_TRUE(aiPage.startsWith(aiPageStem)) << aiPage.toStdString();
        QStringList other;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (it->count(named) != it->count(network)) {
                other.append(it.key() + QStringLiteral(": ") + *it);
            }
            if (it->count(aiPageStem, Qt::CaseInsensitive) != it->count(aiPage, Qt::CaseInsensitive)) {
                other.append(it.key() + QStringLiteral(": ") + *it);
            }
            // Without its name, the network is the sharing network too, never a "shared" one.
            if (it->contains(QStringLiteral("shared network"), Qt::CaseInsensitive)) {
                other.append(it.key() + QStringLiteral(": ") + *it);
            }
        }
        other.sort();
        EXPECT_TRUE(other.isEmpty()) << listed(other).toStdString();
    }
}
