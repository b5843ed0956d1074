// A rich answer as a user sees it, in the light and the dark theme: markdown with a citation,
// code, a quote and a table, a user's turn, web results opened, and references. The frames are
// saved beside the test binaries; the checks read the colours the theme asks for.

#include "features/chat/presentation/markdown/chat_markdown_document.h"
#include "features/chat/presentation/markdown/citation_markdown_body.h"
#include "features/chat/presentation/markdown/expansion_memory.h"
#include "features/chat/presentation/markdown/rag_references_widget.h"
#include "features/chat/presentation/markdown/web_search_result_tile.h"
#include "features/chat/presentation/markdown/web_search_results_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_host.h"
#include "core/widgets/theme/theme_surface.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Holds one sample of each element to be drawn. The checks find blocks by how they start, "cmake
// -S" for the code and "提示" for the quote, and count the literal <b> passage, so changing those
// strings means changing the checks as well.
const QString kAnswer = QStringLiteral(
    "## 安装步骤\n\n"
    "按照手册 [1](citation:c1) 的说明，先运行 `scripts/deps`，再配置 **构建目录**。"
    "更多细节见 [项目主页](https://example.com)。\n\n"
    "1. 安装依赖\n2. 配置并构建\n3. 运行测试\n\n"
    "```bash\ncmake -S . -B build -G Ninja\ncmake --build build --parallel 3\n```\n\n"
    "> 提示：构建目录可以随时删除重建。\n\n"
    "| 目标 | 说明 |\n|---|---|\n| App | 界面库 |\n| tolvane | 宿主程序 |\n\n"
    "---\n\n"
    "<b>这段 HTML 原样显示</b> ![远程图片](https://tracker.example/pixel.png)\n");

// The id c1 matches the citation link in the answer text, and the chunk has no file, so no file
// action is involved.
QList<ReferenceChunk> references()
{
    return {ReferenceChunk{QStringLiteral("c1"), QStringLiteral("d1"), QStringLiteral("k1"), QStringLiteral("构建手册"),
                           QStringLiteral("先安装依赖，再用 CMake 与 Ninja 配置构建目录；测试在 offscreen 平台下运行。"), 0.873,
                           QStringLiteral("开发者文档"), std::nullopt}};
}

// Two results, the number of tiles the test counts. The second has a null first string, so the
// frame also shows a result that lacks it.
WebSearchResult webResults()
{
    return {{{QStringLiteral("CMake 教程"), QStringLiteral("https://cmake.example/tutorial"),
              QStringLiteral("从零开始的 CMake 配置与构建。")},
             {QString(), QStringLiteral("https://ninja.example/manual"), QStringLiteral("Ninja 构建系统手册。")}},
            QStringLiteral("WEB_SEARCH_PROVIDER_TAVILY"), 356};
}

class RichAnswer : public QWidget {
public:
    RichAnswer()
    {
        fillWithThemeSurface(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        user = makeMarkdownMessageContent({QStringLiteral("怎样**构建**这个项目？"), true, {}, {}, {}}, this);
        user->setObjectName(QStringLiteral("user_text"));
        // The text view is created as a child of the whole widget and moves into this box when it
        // is added to the box's layout.
        userBox = new QWidget(this);
        auto* userLayout = new QVBoxLayout(userBox);
        userLayout->setContentsMargins(12, 8, 12, 8);
        userLayout->addWidget(user);
        // Makes the box paint its palette's Window colour, the role paintUserBox sets. Without it
        // the bubble would have no fill of its own.
        userBox->setAutoFillBackground(true);
        // With an alignment the box takes its preferred width instead of the full column, which
        // the bubble width check depends on.
        column->addWidget(userBox, 0, Qt::AlignRight);
        // The static cast is valid only because the second field is false, for which the factory
        // returns a citation body. With true it would point at the wrong type.
        answer = static_cast<CitationMarkdownBody*>(makeMarkdownMessageContent(
            {kAnswer, false, references(), QStringLiteral("t1"), QStringLiteral("m1")}, this));
        column->addWidget(answer);
        web = new WebSearchResultsSection(webResults(), this, [](const QString&) {});
        web->setExpanded(true);
        column->addWidget(web);
        column->addWidget(new RAGReferencesWidget(references(), QStringLiteral("t1"), QStringLiteral("m1"), this));
        // Takes up spare height, so that the parts above are not stretched apart in a tall window.
        column->addStretch();
    }

    // Changes one role in a copy of the palette and sets it back, leaving the other colours as
    // they were. The colour belongs to the given theme, so each theme needs its own call.
    void paintUserBox(const ThemeData& theme)
    {
        QPalette colors = userBox->palette();
        colors.setColor(QPalette::Window, theme.colorScheme.primary);
        userBox->setPalette(colors);
    }

    ChatMarkdownView* user = nullptr;
    QWidget* userBox = nullptr;
    CitationMarkdownBody* answer = nullptr;
    WebSearchResultsSection* web = nullptr;
};

// Returns the first match in document order, or an invalid block when there is none, so callers
// check isValid before measuring.
QTextBlock blockStartingWith(const QTextDocument* document, const QString& text)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(text))
            return block;
    }
    return {};
}

// The point is in document coordinates with no scroll offset added, so it matches the viewport
// only while the view is not scrolled.
QPoint insideBlock(const ChatMarkdownView* view, const QTextBlock& block, QPointF offset)
{
    const QRectF box = view->document()->documentLayout()->blockBoundingRect(block);
    return (box.topLeft() + offset).toPoint();
}

void save(test::ThemedPlacement& placed, const char* name)
{
    // With the variable unset or empty no frame is written and nothing fails. Otherwise the image
    // goes one directory above the named one.
    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(placed.frame().save(QDir(dir).absoluteFilePath(QStringLiteral("../") + QLatin1String(name))));
    }
}

// Lays a translucent colour over an opaque one, channel by channel. At alpha 0.4, a channel of 0
// over 1 gives 0 * 0.4 + 1 * 0.6 = 0.6. The result is opaque.
QColor blend(const QColor& over, const QColor& under)
{
    const double a = over.alphaF();
    return QColor::fromRgbF(over.redF() * a + under.redF() * (1 - a), over.greenF() * a + under.greenF() * (1 - a),
                            over.blueF() * a + under.blueF() * (1 - a));
}

// Allows three steps of 255 per channel for rounding: 100 and 103 are near, 100 and 104 are not.
// Alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

}  // namespace

TEST(RichAnswerLook, LightAndDarkThemes)
{
    // These are the runs of Chinese left when the sample texts are split at punctuation and Latin
    // words, such as "再用" before "CMake". A change to references() or webResults() needs a
    // matching change here.
    test::allowShownData({QStringLiteral("与"), QStringLiteral("先安装依赖"), QStringLiteral("再用"), QStringLiteral("平台下运行"), QStringLiteral("测试在"), QStringLiteral("配置构建目录")});
    test::allowShownData({QStringLiteral("从零开始的"), QStringLiteral("开发者文档"), QStringLiteral("教程"), QStringLiteral("构建手册"), QStringLiteral("构建系统手册"), QStringLiteral("配置与构建")});
    // The memory is shared between tests, so it is emptied before the first view is built.
    ExpansionMemory::shared().clear();
    const QList<std::pair<ThemeData, const char*>> themes = {
        {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), "chat_markdown_rich_answer_light.png"},
        {AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), "chat_markdown_rich_answer_dark.png"},
    };
    for (const auto& [theme, file] : themes) {
        SCOPED_TRACE(file);
        auto* view = new RichAnswer;
        view->paintUserBox(theme);
        test::ThemedPlacement placed(view, theme);
        view->window()->resize(900, 1250);
        placed.setTheme(theme);
        // Saved ahead of the checks, so the picture is there to look at even when one of them
        // stops the test.
        save(placed, file);

        const ChatMarkdownStyle style = buildChatMarkdownStyleSheet(theme, false);
        const QTextDocument* document = view->answer->document();
        // Raw HTML has to survive as literal text; if it were interpreted, the tags would be gone
        // and the count would be 0.
        EXPECT_EQ(document->toPlainText().count(QStringLiteral("<b>这段 HTML 原样显示</b>")), 1);

        // The code block sits on the code background, a few pixels into its first line.
        const QTextBlock code = blockStartingWith(document, QStringLiteral("cmake -S"));
        ASSERT_TRUE(code.isValid());
        // Samples near the top of the line and 300 pixels to the right. A glyph under that point
        // would give the text colour instead of the fill.
        const QColor codeFill = placed.colourAt(view->answer->viewport(), insideBlock(view->answer, code, {300, 2}));
        EXPECT_TRUE(near(codeFill, style.codeBackground)) << codeFill.name().toStdString();

        // The quote has its bar in the primary colour at 40 % over the surface.
        const QTextBlock quote = blockStartingWith(document, QStringLiteral("提示"));
        ASSERT_TRUE(quote.isValid());
        // One pixel to the right of a point 8 short of the text margin: with a margin of 20, x is
        // 13.
        const double barX = quote.blockFormat().leftMargin() - 8 + 1;
        const QColor bar = placed.colourAt(view->answer->viewport(), insideBlock(view->answer, quote, {barX, 6}));
        const QColor surface = test::surfaceOf(theme);
        // Catches a missing bar on its own, since the tolerance of the comparison below might let
        // a faint colour pass for the surface.
        EXPECT_NE(bar.rgb(), surface.rgb());
        // The bar colour is translucent, while the frame holds the mixed result, so the expected
        // value is mixed the same way.
        const QColor expectedBar = blend(style.quoteBar, surface);
        EXPECT_TRUE(near(bar, expectedBar)) << bar.name().toStdString() << " " << expectedBar.name().toStdString();

        // The user's short text sits whole on one line of its shrink-wrapped bubble, in the
        // on-primary colour.
        EXPECT_EQ(view->user->palette().color(QPalette::Text), theme.colorScheme.onPrimary);
        EXPECT_EQ(view->user->document()->firstBlock().layout()->lineCount(), 1);
        // The height needed at the current width must fit the height the view got, or part of the
        // text would be cut off.
        EXPECT_LE(view->user->heightForWidth(view->user->width()), view->user->height());
        EXPECT_LT(view->userBox->width(), view->width() / 2);
        EXPECT_EQ(view->web->tiles().size(), 2);
        // Tiles can be visible only because the constructor expanded the section.
        EXPECT_TRUE(view->web->tiles().first()->isVisible());
    }
}
