// The common tile at wide and compact widths: where the status stands, how many lines the texts
// may take, the untitled fallback and the actions row, with a screenshot of both forms.

#include "features/run_workspace/tile/run_workspace_tile.h"

#include "core/theme/app_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"

#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The two literals join into one text, long enough to need more than the three lines a compact
// tile allows, so that the cut is certain to happen.
const QString kLong = QStringLiteral(
    "一段很长的说明文字，用来检查标题和副标题在窄的和宽的磁贴里各能占几行，以及超出的部分是否以省略号结尾。"
    "一段很长的说明文字，用来检查标题和副标题在窄的和宽的磁贴里各能占几行，以及超出的部分是否以省略号结尾。");

class TileTest : public ::testing::Test {
protected:
    // A column of tiles at a fixed width, as the panel holds them.
    QWidget* column(int width, const QList<RunWorkspaceTile*>& tiles)
    {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(0);
        for (auto* tile : tiles)
            layout->addWidget(tile);
        // The stretch takes up the spare height. Without it the tiles would be pulled taller to
        // fill the column.
        layout->addStretch(1);
        box->setFixedWidth(width);
        return box;
    }

    // The frame is checked in every run. The picture is written only if the environment names a
    // directory, and it then goes one level above that directory.
    void shoot(ThemedPlacement& placed, const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(frame.save(QDir(dir).absoluteFilePath(QStringLiteral("../run_workspace_tile_%1.png").arg(name))));
        }
    }

    // More than one label may carry the same object name, so the first one that is not hidden is
    // taken. Visibility is judged relative to the tile, which works even if a window further up is
    // not shown. A null result means the text has no visible label, and the tests use it to check
    // that an empty text is gone.
    static ElidedLabel* shown(QWidget* tile, const QString& key)
    {
        for (auto* label : tile->findChildren<ElidedLabel*>(key)) {
            if (label->isVisibleTo(tile))
                return label;
        }
        return nullptr;
    }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(TileTest, WideAndCompactPlaceTheStatusAndLimitTheLines)
{
    test::allowShownData({QStringLiteral("一段很长的说明文字"), QStringLiteral("以及超出的部分是否以省略号结尾"), QStringLiteral("已完成的很长的状态文字"), QStringLiteral("用来检查标题和副标题在窄的和宽的磁贴里各能占几行")});
    struct Case {
        int width;
        bool compact;
        int titleLines;
        bool statusBesideTexts;
        int iconEdge;
    };
    // The same tile content in both forms: two lines at 760 with the status beside the texts,
    // three lines at 420 with the status among them.
    for (const Case& c : {Case{760, false, 2, true, 24}, Case{420, true, 3, false, 20}}) {
        SCOPED_TRACE(c.width);
        auto* tile = new RunWorkspaceTile(AppIcon::build, kLong, kLong, QStringLiteral("已完成的很长的状态文字"));
        ThemedPlacement placed(column(c.width, {tile}), theme);
        // The layout needs its events processed before the width, and with it the form, is
        // settled. Measuring earlier could read sizes from before the layout.
        QCoreApplication::processEvents();
        EXPECT_EQ(tile->isCompact(), c.compact);

        ElidedLabel* title = shown(tile, QStringLiteral("run_workspace_tile_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->linesAt(title->width()).size(), c.titleLines);
        // The last permitted line has to end in the ellipsis character, which shows that the text
        // was cut and did not just happen to fit.
        EXPECT_TRUE(title->linesAt(title->width()).last().endsWith(QChar(0x2026)));
        ElidedLabel* subtitle = shown(tile, QStringLiteral("run_workspace_tile_subtitle"));
        ASSERT_NE(subtitle, nullptr);
        EXPECT_EQ(subtitle->linesAt(subtitle->width()).size(), c.titleLines);

        ElidedLabel* status = shown(tile, QStringLiteral("run_workspace_tile_status"));
        ASSERT_NE(status, nullptr);
        // Positions count from the parent widget, so the comparison is between two edges in the
        // same coordinates as long as both labels share a parent.
        const bool beside = status->geometry().left() > title->geometry().right();
        EXPECT_EQ(beside, c.statusBesideTexts);
        if (beside) {
            // 28 % of the tile's width, held to 72..104 points.
            EXPECT_EQ(status->width(), RunWorkspaceTile::kStatusMaxWidth);
            EXPECT_EQ(status->linesAt(status->width()).size(), 1);
        } else {
            // In the compact form the status starts below the top of the title and above the top
            // of the subtitle, so it stands between the two.
            EXPECT_GT(status->geometry().top(), title->geometry().top());
            EXPECT_LT(status->geometry().top(), subtitle->geometry().top());
        }
        EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("run_workspace_tile_icon"))->width(), c.iconEdge);
        shoot(placed, c.compact ? QStringLiteral("compact") : QStringLiteral("wide"));
    }
}

TEST_F(TileTest, EmptyTextsFallBackOrDisappearAndActionsWrapUnderTheTexts)
{
    test::allowShownData({QStringLiteral("报告"), QStringLiteral("拒绝")});
    // The buttons are created without a parent. The tile takes them into its actions row, which
    // the check of the parent below confirms.
    auto* approve = appButton(ButtonVariant::filled, QStringLiteral("批准"));
    auto* reject = appButton(ButtonVariant::outlined, QStringLiteral("拒绝"));
    auto* plain = new RunWorkspaceTile(QStringLiteral("link"), QString(), QString(), QString(), {approve, reject});
    auto* second = new RunWorkspaceTile(AppIcon::article, QStringLiteral("报告.md"), QStringLiteral("docs/报告.md"),
                                        QStringLiteral("markdown"));
    ThemedPlacement placed(column(420, {plain, second}), theme);
    QCoreApplication::processEvents();

    ElidedLabel* title = shown(plain, QStringLiteral("run_workspace_tile_title"));
    ASSERT_NE(title, nullptr);
    // An empty title is replaced by the untitled text, while an empty subtitle or status leaves no
    // visible label behind.
    EXPECT_EQ(title->text(), QStringLiteral("未命名"));
    EXPECT_EQ(shown(plain, QStringLiteral("run_workspace_tile_subtitle")), nullptr);
    EXPECT_EQ(shown(plain, QStringLiteral("run_workspace_tile_status")), nullptr);

    auto* actions = plain->findChild<QWidget*>(QStringLiteral("run_workspace_tile_actions"));
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(approve->parentWidget(), actions);
    // With the subtitle and the status gone, the title is the text the row has to stay clear of.
    EXPECT_GE(actions->geometry().top(), title->geometry().bottom());
    EXPECT_TRUE(approve->isVisibleTo(plain));
    // Consecutive tiles keep a gap between their outlines.
    EXPECT_GE(second->geometry().top(), plain->geometry().bottom());
    shoot(placed, QStringLiteral("actions"));
}

// A tile set in place to its item's later values: a subtitle and a status that were empty at first
// show where they belong, in both forms, and go again once empty; the icon follows its glyph.
TEST_F(TileTest, TextsThatComeLaterShowWhereTheyBelong)
{
    test::allowShownData({QStringLiteral("读取中"), QStringLiteral("已完成"), QStringLiteral("docs/报告.md")});
    auto* tile = new RunWorkspaceTile(QStringLiteral("pending"), QStringLiteral("read_file"), QString(), QString());
    ThemedPlacement placed(column(700, {tile}), theme);
    QCoreApplication::processEvents();
    // The height with both texts empty, kept for the comparison at the end.
    const int before = tile->height();
    for (const int width : {700, 320}) {
        SCOPED_TRACE(width);
        // The window is resized along with the column, leaving 24 to spare, so that the column's
        // fixed width has room in it.
        placed.view()->window()->resize(width + 24, 400);
        tile->parentWidget()->setFixedWidth(width);
        tile->setSubtitle(QStringLiteral("docs/报告.md"));
        tile->setStatus(QStringLiteral("已完成"));
        QCoreApplication::processEvents();
        ElidedLabel* subtitle = shown(tile, QStringLiteral("run_workspace_tile_subtitle"));
        ElidedLabel* status = shown(tile, QStringLiteral("run_workspace_tile_status"));
        ASSERT_TRUE(subtitle && status);
        EXPECT_EQ(subtitle->text(), QStringLiteral("docs/报告.md"));
        EXPECT_EQ(status->text(), QStringLiteral("已完成"));
        EXPECT_EQ(tile->subtitle(), QStringLiteral("docs/报告.md"));

        // Emptying the texts inside the loop also means that the narrow round begins without them,
        // as the wide one did.
        tile->setSubtitle(QString());
        tile->setStatus(QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(tile, QStringLiteral("run_workspace_tile_subtitle")), nullptr);
        EXPECT_EQ(shown(tile, QStringLiteral("run_workspace_tile_status")), nullptr);
    }
    // The height can depend on the width, so the column returns to 700 before comparing. An equal
    // height shows that the hidden labels leave no space behind.
    tile->parentWidget()->setFixedWidth(700);
    QCoreApplication::processEvents();
    EXPECT_EQ(tile->height(), before);
    tile->setGlyph(QStringLiteral("check_circle"));
    EXPECT_EQ(tile->glyph(), QStringLiteral("check_circle"));
}

}  // namespace
}  // namespace tolvane::test
