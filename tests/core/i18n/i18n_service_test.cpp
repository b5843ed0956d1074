/*
 * Loads translation tables from a temporary folder and from those built into the library, then
 * checks which text wins for a key, what a missing key shows and how much heap a held table costs.
 * The fixture writes files under one folder per language tag and runs the asynchronous loader to
 * its end, so files must be written before load is called. The packaged-table tests pass no folder
 * and therefore depend on the real texts.
 */
#include "core/i18n/i18n_service.h"

#include "testing/coro/wait_for_task.h"
#include "testing/peak_memory/peak_memory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <malloc.h>

using namespace tolvane;
using L = brivanta::common::Language;

namespace {

class I18nServiceTest : public ::testing::Test {
protected:
    void write(const QString& path, const QByteArray& content)
    {
        const QString full = dir.filePath(QStringLiteral("assets/i18n/") + path);
        // QFile does not create missing parent folders, and a path such as "zh_CN/sub/b.json"
        // needs one.
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope here, so a later load reads it
        // whole.
        file.write(content);
    }
    I18nServicePtr load(L language)
    {
        return tolvane::testing::waitForTask(I18nService::load(language, dir.path()));
    }

    QTemporaryDir dir;
};

}  // namespace

TEST(I18nResolutionChain, RequestedLanguageLoadsLast)
{
    // Later layers overwrite earlier ones, so the last tag is the strongest. For Chinese, English
    // is the weakest layer; for other languages simplified Chinese is, with English above it.
    EXPECT_EQ(I18nService::resolutionChain(L::LANGUAGE_ZH_CN), (QStringList{"en_US", "zh_CN"}));
    EXPECT_EQ(I18nService::resolutionChain(L::LANGUAGE_UNSPECIFIED), (QStringList{"en_US", "zh_CN"}));
    EXPECT_EQ(I18nService::resolutionChain(L::LANGUAGE_ZH_TW),
              (QStringList{"en_US", "zh_CN", "zh_TW"}));
    EXPECT_EQ(I18nService::resolutionChain(L::LANGUAGE_EN_GB),
              (QStringList{"zh_CN", "en_US", "en_GB"}));
    EXPECT_EQ(I18nService::resolutionChain(L::LANGUAGE_JA_JP),
              (QStringList{"zh_CN", "en_US", "ja_JP"}));
}

TEST_F(I18nServiceTest, MergesLayersAndFilesInOrder)
{
    write("en_US/a.json", R"({"only.en": "English", "both": "en"})");
    write("zh_CN/a.json", R"({"both": "中文", "dup": "first"})");
    // Files of one language merge in path order: a.json comes before sub/b.json, so "dup" ends
    // with the text from here.
    write("zh_CN/sub/b.json", R"({"dup": "later path wins", "n": 42, "f": 1.5, "b": true,
                                  "z": null, "o": {"k": [1, 2]}})");
    // Neither broken JSON, an array at the root nor a file without the .json suffix adds keys, and
    // none of them stops the rest from loading.
    write("zh_CN/broken.json", "{not json");
    write("zh_CN/array.json", "[1, 2]");
    write("zh_CN/notes.txt", R"({"txt": "ignored"})");

    const I18nServicePtr service = load(L::LANGUAGE_ZH_CN);
    EXPECT_EQ(service->language(), L::LANGUAGE_ZH_CN);
    EXPECT_EQ(service->tr("only.en"), "English");
    EXPECT_EQ(service->tr("both"), "中文");
    EXPECT_EQ(service->tr("dup"), "later path wins");
    EXPECT_EQ(service->tr("n"), "42");
    EXPECT_EQ(service->tr("f"), "1.5");
    EXPECT_EQ(service->tr("b"), "true");
    EXPECT_EQ(service->tr("z"), "null");
    // An object is kept whole as compact JSON under its own key. It is not flattened, so "o.k"
    // does not exist.
    EXPECT_EQ(service->tr("o"), R"({"k":[1,2]})");
    EXPECT_FALSE(service->translations().contains("o.k"));
    EXPECT_FALSE(service->translations().contains("txt"));

    // Japanese has no files of its own: the lower layers, en_US over zh_CN.
    EXPECT_EQ(load(L::LANGUAGE_JA_JP)->tr("both"), "en");
}

TEST(I18nServiceTr, FallsBackAndFillsPlaceholders)
{
    const I18nService service({{"greet", "你好 {name}"}, {"empty", ""}}, L::LANGUAGE_ZH_CN);
    EXPECT_EQ(service.tr("greet", {{"name", "Ada"}}), "你好 Ada");
    // An empty text is a translation like any other, so the default is not used.
    EXPECT_EQ(service.tr("empty", {}, QStringLiteral("unused")), "");
    EXPECT_EQ(service.tr("missing", {}, QStringLiteral("默认")), "默认");
    // With neither a text nor a default the key itself is shown, its placeholders filled.
    EXPECT_EQ(service.tr("missing.{n}", {{"n", 7}}), "missing.7");
    EXPECT_EQ(service.trCategory("image"), "image");
}

TEST(I18nPackagedTables, AreBuiltIntoTheLibrary)
{
    const I18nServicePtr english = tolvane::testing::waitForTask(I18nService::load(L::LANGUAGE_EN_US));
    EXPECT_EQ(english->tr("menu.quit", {{"app", "Tolvane"}}), "Quit Tolvane");
    const I18nServicePtr traditional = tolvane::testing::waitForTask(I18nService::load(L::LANGUAGE_ZH_TW));
    EXPECT_EQ(traditional->tr("app.title"), "Tolvane");  // from the zh_CN layer
}

// A language's table stays for as long as the app runs; it must not cost what a hash of nine
// thousand key and text strings does (about two megabytes).
TEST(I18nPackagedTables, AHeldTableCostsLessThanAMegabyte)
{
    if (tolvane::test::kPeakMemoryUnderAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's allocator pads and keeps blocks";
    }
    // glibc counts large blocks it maps separately in hblkhd and not in uordblks, so both are
    // needed to see a big table.
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<long>(heap.uordblks + heap.hblkhd);
    };
    // A first load fills what the resource system keeps of its own.
    tolvane::testing::waitForTask(I18nService::load(L::LANGUAGE_ZH_TW));
    const long before = heapInUse();
    const I18nServicePtr held = tolvane::testing::waitForTask(I18nService::load(L::LANGUAGE_ZH_TW));
    const long heldBytes = heapInUse() - before;
    // Guards the limit below, which an empty table would also meet.
    EXPECT_GT(held->translations().size(), 5000);
    EXPECT_LT(heldBytes, 1024 * 1024) << heldBytes << " bytes held";
}
