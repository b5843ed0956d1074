// What a release let go goes back on the next turn: the texts nothing shows are forgotten once
// the objects that showed them, deleted later, have gone.

#include "core/i18n/heap_after_release.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/peak_memory/peak_memory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <malloc.h>

#include <algorithm>

namespace tolvane {
namespace {

// Stands for a list's rows: what they showed lives as long as they do.
class ShownTexts : public QObject {
public:
    explicit ShownTexts(int first)
    {
        for (int n = first; n < first + 1000; ++n) {
            texts.append(tolvane::tr(QStringLiteral("files.count"), QStringLiteral("{n} 个文件"), {{QStringLiteral("n"), n}}));
        }
    }
    QStringList texts;
};

long heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>(heap.uordblks + heap.hblkhd);
}

// Lets go of `released` (deleted later, as a list lets go of its rows) and of the texts they
// showed, with a give-back asked for after each one.
void release(const QList<ShownTexts*>& released)
{
    QList<QPointer<ShownTexts>> going;
    for (ShownTexts* texts : released) {
        going.append(texts);
        texts->deleteLater();
        giveBackAfterRelease();
    }
    ASSERT_TRUE(test::pumpUntil([&] { return std::all_of(going.cbegin(), going.cend(), [](const auto& texts) { return texts.isNull(); }); }));
    QCoreApplication::processEvents();
}

// Two lists let go one after the other in one turn: the texts of both go, not only those of the
// list let go before the first give-back's turn came.
TEST(HeapAfterRelease, ReleasesAskedInOneTurnEndWithTheTextsOfEachForgotten)
{
    if (test::kPeakMemoryUnderAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's allocator pads and keeps blocks";
    }
    // A first round fills what the tables keep of their own; whatever of it they still hold goes.
    release({new ShownTexts(0), new ShownTexts(1000)});
    TranslatedTexts::forgetUnshown();
    const long before = heapInUse();
    auto* first = new ShownTexts(2000);
    auto* second = new ShownTexts(3000);
    const long whileShown = heapInUse() - before;
    release({first, second});
    const long left = heapInUse() - before;
    EXPECT_LT(left, whileShown / 10) << left << " of " << whileShown << " bytes left";
}

}  // namespace
}  // namespace tolvane
