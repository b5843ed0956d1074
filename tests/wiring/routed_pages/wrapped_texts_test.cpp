// Every routed page, and every tool its catalogue opens, in each language at the narrowest window
// the app allows and at a wide one, shows every line of its wrapping texts: no word-wrapping
// label is given less height than its text takes at the width it has (a label aligned within its
// layout is laid out at its one-line width with the height of its lines at the full width, and
// the lines it wraps onto are cut off).

#include "routed_app.h"

#include "core/router/route_table.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/navigation/catalogue_tool_stack_page.h"
#include "core/window/main_window_options.h"

#include "testing/themed_placement/cut_texts.h"

#include <QStringList>

namespace tolvane::test {
namespace {

// The tools behind the routes that name one, as their catalogues open them.
const QHash<QString, QStringList>& toolsOfRoute()
{
    static const QHash<QString, QStringList> tools{
        {QStringLiteral("/image-tools/code/:tool"),
         {QStringLiteral("qrcode_generate"), QStringLiteral("qrcode_decode"), QStringLiteral("batch_qrcode"),
          QStringLiteral("barcode"), QStringLiteral("batch_barcode"), QStringLiteral("ocr")}},
        {QStringLiteral("/document-tools/text/:tool"),
         {QStringLiteral("doc_stats"), QStringLiteral("file_hash"), QStringLiteral("md_editor"),
          QStringLiteral("text_diff"), QStringLiteral("text_transform"), QStringLiteral("case_convert"),
          QStringLiteral("chinese_convert"), QStringLiteral("pinyin_convert"), QStringLiteral("text_clean"),
          QStringLiteral("line_sort"), QStringLiteral("width_convert")}},
    };
    return tools;
}

// A location for each route; a route's tool parameter gets each of its tools, any other
// parameter a sample value.
QStringList routedLocations()
{
    QStringList locations;
    for (const RouteDefinition& route : appRoutes()) {
        const QStringList values = toolsOfRoute().value(route.pattern, {QStringLiteral("sample")});
        for (const QString& value : values) {
            QStringList segments = route.pattern.split(QLatin1Char('/'));
            for (QString& segment : segments) {
                if (segment.startsWith(QLatin1Char(':'))) {
                    segment = value;
                }
            }
            locations << segments.join(QLatin1Char('/'));
        }
    }
    return locations;
}

// The narrowest window the app allows, and a wide screen's.
const QList<QSize> kWindowSizes{MainWindowOptions::kMinimumSize, QSize(1920, 1080)};

QList<ToolCard*> shownToolCards(const QWidget* catalogue)
{
    QList<ToolCard*> cards;
    for (ToolCard* card : catalogue->findChildren<ToolCard*>()) {
        if (card->isVisible()) {
            cards << card;
        }
    }
    return cards;
}

class WrappedTexts : public RoutedApp, public ::testing::WithParamInterface<Language> {
protected:
    WrappedTexts() : RoutedApp({}, GetParam()) {}

    void expectEveryLineShown(const QWidget* view, const QString& where, const QSize& size)
    {
        const QStringList cut = wrappedTextsCut(view);
        EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << " at " << size.width() << " wide: "
                                   << cut.join(QStringLiteral(" | ")).toStdString();
    }

    // Each tool of the catalogue at `location`, opened from its card in turn and left again.
    // Returns how many were opened.
    int expectEveryToolShowsEveryLine(const QString& location, const QSize& size)
    {
        QWidget* page = shownPage();
        auto* tools = page->findChild<CatalogueToolStackPage*>();
        if (tools == nullptr) {
            tools = qobject_cast<CatalogueToolStackPage*>(page);
        }
        if (tools == nullptr) {
            return 0;
        }
        int opened = 0;
        for (int index = 0; index < shownToolCards(tools).size(); ++index) {
            ToolCard* card = shownToolCards(tools).at(index);
            const QString where = location + QStringLiteral(" › ") + card->objectName();
            tap(card);
            closeOpenDialogs();
            settle();
            if (router().location() != location) {
                // A tool of a route of its own: opened as any routed page, then back.
                expectEveryLineShown(shownPage(), where, size);
                router().go(location);
                settle();
                ++opened;
            } else if (tools->depth() > 1) {
                expectEveryLineShown(tools->topPage(), where, size);
                tools->pop();
                settle();
                ++opened;
            }
        }
        return opened;
    }
};

TEST_P(WrappedTexts, EveryRoutedPageShowsEveryLineOfItsWrappingTexts)
{
    CloseWhatOpens closer;
    const QStringList locations = routedLocations();
    for (const QSize& size : kWindowSizes) {
        resizeWindow(size);
        int tools = 0;
        for (const QString& location : locations) {
            router().go(location);
            settle();
            QWidget* page = shownPage();
            ASSERT_NE(page, nullptr) << location.toStdString();
            expectEveryLineShown(page, location, size);
            tools += expectEveryToolShowsEveryLine(location, size);
        }
        // The catalogues' tools were reached, not only their routes.
        EXPECT_GT(tools, 40) << size.width() << " wide";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WrappedTexts,
                         ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::LANGUAGE_EN_US ? std::string("English") : std::string("Chinese");
                         });

}  // namespace
}  // namespace tolvane::test
