/*
 * Checks the cards, sections and search page of a tool catalogue, along with a guide card, a
 * source badge, empty states and loading placeholders, by building real widgets and reading back
 * their text, geometry and visibility. The matching rule is tested first on plain data, then
 * through a section under a search scope, then through a whole page with its field and its
 * no-match notice. Sections find their scope by where they sit in the widget tree, so a section
 * has to be placed under the scope before a query can reach it. Tests that read on-screen
 * visibility show the outer widget first.
 */
#include "core/widgets/cards/feature_guide_card.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_frame.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/feedback/shimmer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

// Whatever brush and pen the caller left set (a badge drawn just before), the box fills with its
// own fill only and the caller's painter is as it was afterwards.
TEST(RoundedBox, OnlyItsOwnFillFillsItAndThePainterIsLeftAsItWas)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A leftover green brush is the trap: if the box drew its outline without setting its own
    // brush, Qt would fill the inside with this one.
    painter.setBrush(QColor(Qt::green));
    painter.setPen(Qt::NoPen);
    paintRoundedBox(painter, QRectF(0, 0, 40, 40), 8, Qt::transparent, BorderSide{Qt::red, 2});
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().style(), Qt::NoPen);
    painter.end();
    // The image starts transparent and the box's fill is transparent, so the centre keeps alpha 0;
    // the green brush would have made it 255.
    EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0) << "the inside took the caller's brush";
    // Column 20 is clear of the corners, which are rounded by 8, so row 0 there lies wholly within
    // the 2 wide border.
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::red)) << "the border is drawn";
}

// The rule returns indices into the entries, in order. The spacer at index 1 is kept in each
// result, whatever the query.
TEST(ToolCatalogSearch, MatchingRule)
{
    const QList<ToolCatalogEntry> entries = {
        {true, QStringLiteral("Image Resize"), QStringLiteral("Scale pictures")},
        {false, {}, {}},  // a spacer
        {true, QStringLiteral("压缩"), QStringLiteral("减小 PDF 体积")},
        {true, QStringLiteral("Crop"), QStringLiteral("Cut to a RESIZE box")},
    };
    // Normalizing trims the ends and lowers the case; the queries passed directly below are
    // already in that form.
    const QString q = normalizedToolQuery(QStringLiteral("  RESIZE "));
    EXPECT_EQ(q, QStringLiteral("resize"));
    // Entry 0 matches by its name and entry 3 only by its description, where the word is in
    // capitals, so the entries' texts are compared without regard to case. The title "Images" does
    // not contain the query.
    EXPECT_EQ(visibleToolIndices(q, QStringLiteral("Images"), entries), (QList<int>{0, 1, 3}));
    EXPECT_EQ(visibleToolIndices(QStringLiteral("pdf"), QStringLiteral("Tools"), entries), (QList<int>{1, 2}));
    // A section whose title contains the query shows everything.
    EXPECT_EQ(visibleToolIndices(QStringLiteral("ima"), QStringLiteral("Image tools"), entries),
              (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(visibleToolIndices(QString(), QStringLiteral("x"), entries), (QList<int>{0, 1, 2, 3}));
    // Only the spacer is left, so a list that is not empty does not mean that a tool matched.
    EXPECT_EQ(visibleToolIndices(QStringLiteral("zzz"), QStringLiteral("x"), entries), (QList<int>{1}));
}

TEST(ToolSection, FollowsTheScopeAndHidesWhenNothingMatches)
{
    ToolCatalogSearchScope scope;
    auto* layout = new QVBoxLayout(&scope);
    auto* resize = new ToolCard(AppIcon::image, QStringLiteral("Resize"), QStringLiteral("Scale"), {},
                                QStringLiteral("tool_resize"));
    auto* crop = new ToolCard(AppIcon::image, QStringLiteral("Crop"), QStringLiteral("Cut"), {},
                              QStringLiteral("tool_crop"));
    auto* section = new ToolSection(QStringLiteral("Geometry"), AppIcon::image, Qt::blue, {resize, crop});
    // The layout makes the scope the section's parent. That is the only link between the two here,
    // as the section is never handed the scope.
    layout->addWidget(section);
    scope.show();
    EXPECT_EQ(section->visibleTools().size(), 2);
    // The query goes in raw, with a leading space and capitals, and must still find "Crop".
    scope.setQuery(QStringLiteral(" CROP"));
    EXPECT_EQ(section->visibleTools(), (QList<QWidget*>{crop}));
    // isVisible() is true only when the whole chain of parents is shown, which is why the scope
    // was shown before any query was set.
    EXPECT_TRUE(crop->isVisible());
    EXPECT_FALSE(resize->isVisible());
    scope.setQuery(QStringLiteral("nothing"));
    EXPECT_FALSE(section->isVisible());
    // "geo" is in the title "Geometry" and in neither card's text, so the title alone brings back
    // the section and both cards that the last query hid.
    scope.setQuery(QStringLiteral("geo"));
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(section->visibleTools().size(), 2);
    // Without a scope a section shows everything.
    ToolSection alone(QStringLiteral("S"), AppIcon::image, Qt::blue,
                      {new ToolCard(AppIcon::image, QStringLiteral("a"), QStringLiteral("b"), {}, {})});
    // This section is never shown, so visibleTools() answers for what the filter lets through and
    // not for what is on screen.
    EXPECT_EQ(alone.visibleTools().size(), 1);
}

// A catalogue page whose query lets no tool through says so under its field, rather than
// going blank; a query that finds a tool again, or none, takes the notice away.
class OneSectionCatalogue final : public ToolCatalogPage {
public:
    OneSectionCatalogue() : ToolCatalogPage({}, nullptr)
    {
        // The sections are added inside the callback, through the page's own addSection(), which
        // is why it captures this.
        buildCatalog({QStringLiteral("Tools")}, new ToolCatalogSearchScope, {QStringLiteral("Search"), QStringLiteral("tools_search")},
                     [this](QVBoxLayout& column) {
                         addSection(column, new ToolSection(QStringLiteral("Geometry"), AppIcon::image, Qt::blue,
                                                            {new ToolCard(AppIcon::image, QStringLiteral("Crop"),
                                                                          QStringLiteral("Cut"), {}, QStringLiteral("tool_crop"))}));
                     });
    }
};

TEST(ToolCatalogPage, AQueryNoToolMatchesSaysSo)
{
    OneSectionCatalogue page;
    page.resize(800, 600);
    page.show();
    // The notice is looked up afresh on each call and a missing one counts as not shown, so the
    // test holds whether it is made at the start or when first needed.
    const auto noticeShown = [&page] {
        auto* notice = page.findChild<EmptyState*>(QStringLiteral("tool_catalog_no_match"));
        return notice != nullptr && notice->isVisibleTo(&page);
    };
    // The queries run in turn on one page, and each expects the opposite of the one before: "cro"
    // is part of "Crop" and must take away the notice that "nothing" put up. A notice that sticks
    // fails at the next step.
    for (const auto& [query, shown] : {std::pair{"", false}, std::pair{"nothing", true}, std::pair{"cro", false},
                                       std::pair{"still nothing", true}, std::pair{"", false}}) {
        page.searchField()->field()->setText(QString::fromLatin1(query));
        // Lets work posted to the event loop by the change of text run before the notice is read.
        QApplication::processEvents();
        EXPECT_EQ(noticeShown(), shown) << query;
    }
}

// A card's description that needs two lines at the card's width gets both (its preferred size
// alone asked for one, which cut the second line off), and the cards of a line are one height.
TEST(ToolSection, ACardIsAsTallAsItsWrappedTextAndALineIsOneHeight)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QString longText = QStringLiteral("Sign a PDF with the current space certificate, chain and all");
    auto* sign = new ToolCard(AppIcon::image, QStringLiteral("Sign PDF"), longText, {}, QStringLiteral("sign"),
                              240);
    auto* rotate = new ToolCard(AppIcon::image, QStringLiteral("Rotate PDF"), QStringLiteral("Turn pages"), {},
                                QStringLiteral("rotate"), 240);
    // Two cards of 240 take 480 of the window's 900, so they share a line. The comparison of their
    // tops and heights at the end depends on that.
    layout->addWidget(new ToolSection(QStringLiteral("PDF"), AppIcon::image, Qt::blue, {rotate, sign}));
    // The stretch takes the spare height of the window, so the cards are sized by their text and
    // not by leftover room that would hide a cut line.
    layout->addStretch(1);
    window.resize(900, 700);
    window.show();
    QCoreApplication::processEvents();
    auto* description = sign->findChild<ElidedLabel*>(QStringLiteral("tool_card_description"));
    ASSERT_NE(description, nullptr);
    // Without this, a font in which the text fits on one line would let the checks below pass
    // while testing nothing.
    ASSERT_EQ(description->linesAt(description->width()).size(), 2) << "the fixture needs a wrapped text";
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    EXPECT_LE(description->geometry().bottom(), sign->contentsRect().bottom());
    EXPECT_EQ(sign->y(), rotate->y());
    EXPECT_EQ(sign->height(), rotate->height());
}

TEST(ToolCard, KeyLabelAndTap)
{
    int taps = 0;
    // No width is given here, unlike the 240 of the cards above, so the 180 checked below is the
    // default.
    ToolCard card(AppIcon::image, QStringLiteral("Resize"), QStringLiteral("Scale"), [&taps] { ++taps; },
                  QStringLiteral("image.tool.resize"));
    EXPECT_EQ(card.objectName(), QStringLiteral("image.tool.resize"));
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Resize"));
    EXPECT_EQ(card.width(), 180);
    card.tap();
    EXPECT_EQ(taps, 1);
}

TEST(FeatureGuideCard, ToggleAndStepWidths)
{
    FeatureGuideCard card(FeatureGuideCardSettings{QStringLiteral("T"), QStringLiteral("D"),
                                                   {{QStringLiteral("a"), QStringLiteral("b")}},
                                                   QStringLiteral("展开"), QStringLiteral("收起")});
    EXPECT_FALSE(card.expanded());
    EXPECT_EQ(card.toggleButton()->toolTip(), QStringLiteral("展开"));
    EXPECT_EQ(card.toggleButton()->property("chevron").toString(), QStringLiteral("down"));
    // The card is never shown, so isVisible() would be false in both states; isHidden() tells
    // whether the body itself was hidden.
    EXPECT_TRUE(card.body()->isHidden());
    card.toggleButton()->click();
    EXPECT_TRUE(card.expanded());
    EXPECT_FALSE(card.body()->isHidden());
    EXPECT_EQ(card.toggleButton()->toolTip(), QStringLiteral("收起"));
    EXPECT_EQ(card.toggleButton()->property("chevron").toString(), QStringLiteral("up"));
    // Below 720 a step takes the whole width. From 720 on it is narrow enough for three side by
    // side: 3 × 232 = 696, which leaves 24.
    EXPECT_DOUBLE_EQ(FeatureGuideCard::stepWidthFor(719), 719);
    EXPECT_DOUBLE_EQ(FeatureGuideCard::stepWidthFor(720), 232);
}

TEST(SourceBadge, CloudIsBlue)
{
    SourceBadge badge(DataProcessingBoundary::cloud);
    EXPECT_EQ(badge.text(), QStringLiteral("云端"));
    EXPECT_EQ(SourceBadge::colorFor(DataProcessingBoundary::cloud).rgba(), 0xFF2196F3u);
    // The same blue as above, since 0x21, 0x96 and 0xF3 are 33, 150 and 243, but at alpha 26 of
    // 255, about a tenth.
    EXPECT_TRUE(badge.styleSheet().contains(QStringLiteral("rgba(33,150,243,26)")));
    EXPECT_EQ(SourceBadge::textFor(DataProcessingBoundary::unspecified), QStringLiteral("位置未知"));
}

TEST(EmptyState, Presets)
{
    // A missing label reads as an empty string, so an absent subtitle fails the comparison instead
    // of crashing the test.
    auto subtitleOf = [](EmptyState* state) {
        auto* label = state->findChild<QLabel*>(QStringLiteral("empty_state_subtitle"));
        return label ? label->text() : QString();
    };
    std::unique_ptr<EmptyState> search(EmptyState::search(QStringLiteral("无结果")));
    EXPECT_EQ(subtitleOf(search.get()), QStringLiteral("请尝试其他关键词"));
    std::unique_ptr<EmptyState> custom(EmptyState::search(QStringLiteral("无结果"), QStringLiteral("换个词")));
    EXPECT_EQ(subtitleOf(custom.get()), QStringLiteral("换个词"));
    std::unique_ptr<EmptyState> error(EmptyState::error(QStringLiteral("失败")));
    EXPECT_EQ(subtitleOf(error.get()), QStringLiteral("请检查网络连接后重试"));
    std::unique_ptr<EmptyState> list(EmptyState::list(QStringLiteral("空")));
    // With no subtitle given, the list preset makes no label at all, not an empty one.
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("empty_state_subtitle")), nullptr);
    EXPECT_EQ(list->icon(), AppIcon::inbox);
}

TEST(Shimmer, CardPaddingAndGridBars)
{
    // The padding steps up from 12 to 16 somewhere above 64 and no later than 72.
    EXPECT_EQ(ShimmerCardTile::verticalPaddingFor(64), 12);
    EXPECT_EQ(ShimmerCardTile::verticalPaddingFor(72), 16);
    EXPECT_EQ(ShimmerCardTile::verticalPaddingFor(80), 16);

    ShimmerGridCard card;
    card.resize(300, 260);
    card.show();
    const auto boxes = card.findChildren<ShimmerBox*>();
    // Stops the test here if the count is off, since at(2) and at(4) below need all five boxes.
    // The indices also rely on the order in which the card holds its boxes.
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes.at(2)->width(), 300 - 32);  // full width less the padding
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: 260 -
    // 16 = 244.
    EXPECT_EQ(boxes.at(4)->geometry().bottom() + 1, 260 - 16);  // last bar at the bottom edge

    ShimmerLoading loading(new ShimmerListTile(40, 160, 240));
    EXPECT_EQ(loading.animation().duration(), ShimmerLoading::periodMs);
    // In Qt a loop count of -1 runs the animation until it is stopped.
    EXPECT_EQ(loading.animation().loopCount(), -1);
}

}  // namespace
}  // namespace tolvane
