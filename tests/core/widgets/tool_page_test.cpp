#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_settings_panel.h"
#include "core/widgets/tool_page/tool_work_column.h"
#include "core/widgets/tool_page/tool_work_scroll.h"

#include "tests/core/widgets/minimal_themes.h"
#include "testing/themed_placement/pointer_reach.h"
#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

using test::ThemedPlacement;

using test::lightTheme;

// The row is one button for picking; only the clear button it ends in answers on its own, and
// that button stands there only while a place is chosen.
TEST(OutputLocationRow, ClicksPickExceptOnTheClearButton)
{
    struct Case {
        const char* name;
        std::optional<QString> chosen;
        const char* clicked;  // "row", "label" or "clear"
        int picks;
        int clears;
    };
    const Case cases[] = {
        {"empty row", std::nullopt, "row", 1, 0},
        {"empty prompt", std::nullopt, "label", 1, 0},
        {"chosen name", QStringLiteral("out"), "label", 1, 0},
        {"clear", QStringLiteral("out"), "clear", 0, 1},
    };
    for (const Case& c : cases) {
        int picks = 0;
        int clears = 0;
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        ThemedPlacement placed(holder, lightTheme());
        auto* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), QStringLiteral("Clear"),
                                    QStringLiteral("clear_dir"));
        QObject::connect(clear, &QToolButton::clicked, clear, [&clears] { ++clears; });
        auto* row = new OutputLocationRow({.key = QStringLiteral("pick_dir"),
                                           .emptyText = QStringLiteral("Select Output Folder"),
                                           .chosenCaption = QStringLiteral("Output Directory"),
                                           .chosenName = c.chosen,
                                           .nameKey = QStringLiteral("dir_name"),
                                           .onPick = [&picks] { ++picks; },
                                           .chosenMark = clear},
                                          holder);
        column->addWidget(row);
        holder->window()->resize(400, 120);
        QApplication::processEvents();
        QWidget* target = row;
        if (QString::fromUtf8(c.clicked) == QStringLiteral("clear")) {
            target = row->findChild<QToolButton*>(QStringLiteral("clear_dir"));
        } else if (QString::fromUtf8(c.clicked) == QStringLiteral("label")) {
            target = c.chosen ? static_cast<QWidget*>(row->findChild<ElidedLabel*>(QStringLiteral("dir_name")))
                              : row->findChildren<QLabel*>().last();
        }
        ASSERT_TRUE(target) << c.name;
        // A click lands on the topmost widget under the point, as a user's would.
        ASSERT_TRUE(test::clickWhereShown(target)) << c.name;
        EXPECT_EQ(picks, c.picks) << c.name;
        EXPECT_EQ(clears, c.clears) << c.name;
        EXPECT_EQ(clear->isVisible(), c.chosen.has_value()) << c.name;
        EXPECT_EQ(row->showsChosenMark(), c.chosen.has_value()) << c.name;
    }
}

// A two-line row follows a place chosen or given up in place: the caption over the place's name
// and the chosen mark while there is one, the prompt while there is none; the row stays one
// target for picking, and none of its parts is made anew.
TEST(OutputLocationRow, TwoLinesFollowThePlaceItIsGivenInPlace)
{
    int picks = 0;
    auto* clear = new QLabel(QStringLiteral("x"));
    auto* row = new OutputLocationRow({.key = QStringLiteral("pick_dir"),
                                       .emptyText = QStringLiteral("Select Output Folder"),
                                       .chosenCaption = QStringLiteral("Output Directory"),
                                       .nameKey = QStringLiteral("dir_name"),
                                       .onPick = [&picks] { ++picks; },
                                       .chosenMark = clear});
    ThemedPlacement placed(row, lightTheme());
    placed.window()->resize(400, 120);
    QApplication::processEvents();
    QList<QPointer<QWidget>> parts;
    for (QWidget* part : row->findChildren<QWidget*>()) {
        parts.append(part);
    }
    const auto shownTexts = [row] {
        QStringList texts;
        for (const QLabel* label : row->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                texts << label->text();
            }
        }
        for (const ElidedLabel* label : row->findChildren<ElidedLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    };
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Select Output Folder")));
    EXPECT_FALSE(row->showsChosenMark());
    for (const QString& place : {QStringLiteral("exports"), QStringLiteral("other"), QString()}) {
        SCOPED_TRACE(place.toStdString());
        row->setPlace(place);
        QApplication::processEvents();
        const QStringList texts = shownTexts();
        EXPECT_EQ(texts.contains(QStringLiteral("Select Output Folder")), place.isEmpty()) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("Output Directory")), !place.isEmpty()) << texts.join(u'|').toStdString();
        if (!place.isEmpty()) {
            EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("dir_name"))->text(), place);
        }
        EXPECT_EQ(row->showsChosenMark(), !place.isEmpty());
        EXPECT_EQ(row->accessibleDescription(), place);
        ASSERT_TRUE(test::clickWhereShown(row));
    }
    EXPECT_EQ(picks, 3);
    for (const QPointer<QWidget>& part : parts) {
        EXPECT_TRUE(part) << "a part of the row was made anew";
    }
}

// A one-line row shows the place itself, cut in the middle to its width, and follows a new place
// without a rebuild; the prompt and the mark of a chosen place come and go with it.
TEST(OutputLocationRow, OneLineFollowsThePlaceItIsGiven)
{
    const QString longPlace = QStringLiteral("/home/someone/pictures/holidays/two thousand and twenty six/exported");
    OutputLocationRow::Params params;
    params.key = QStringLiteral("folder_row");
    params.emptyText = QStringLiteral("Choose a folder");
    params.look.oneLine = true;
    params.chosenMark = new QLabel(QStringLiteral("chosen"));
    params.look.paintedFrame = OutputLocationRow::Look::Frame{};
    auto* row = new OutputLocationRow(params);
    ThemedPlacement placed(row, lightTheme());
    placed.view()->window()->resize(260, 80);
    QApplication::processEvents();
    auto* shown = row->findChildren<QLabel*>().at(1);
    struct Step {
        QString place;
        QString text;
        bool check;
    };
    const Step steps[] = {
        {QString(), QStringLiteral("Choose a folder"), false},
        {longPlace, longPlace, true},
        {QString(), QStringLiteral("Choose a folder"), false},
    };
    for (const Step& step : steps) {
        row->setPlace(step.place);
        EXPECT_EQ(row->shownText(), step.text);
        EXPECT_EQ(row->showsChosenMark(), step.check) << step.place.toStdString();
    }
    row->setPlace(longPlace);
    EXPECT_TRUE(shown->text().contains(QChar(0x2026))) << shown->text().toStdString();
    // Cut in the middle: both ends of the place stay readable.
    EXPECT_TRUE(shown->text().startsWith(QStringLiteral("/home"))) << shown->text().toStdString();
    EXPECT_TRUE(shown->text().endsWith(QStringLiteral("exported"))) << shown->text().toStdString();
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), row->width());
}

// The one-line row writes its prompt again at every resize, elided to the room: after a switch of
// language the prompt is the new language's, however the row is sized next.
TEST(OutputLocationRow, ThePromptFollowsASwitchOfLanguageThroughLaterResizes)
{
    class OneWord : public TranslationTable {
    public:
        explicit OneWord(QString word) : word_(std::move(word)) {}
        QString translate(const QString& key, const TrArgs&, const std::optional<QString>& fallback) const override
        {
            return key == QLatin1String("test.prompt") ? word_ : fallback.value_or(key);
        }

    private:
        QString word_;
    };
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(std::make_shared<OneWord>(QStringLiteral("Pick a place")));
    OutputLocationRow::Params params;
    params.key = QStringLiteral("folder_row");
    params.emptyText = tr(QStringLiteral("test.prompt"), QStringLiteral("Pick a place"));
    params.look.oneLine = true;
    params.look.paintedFrame = OutputLocationRow::Look::Frame{};
    auto* row = new OutputLocationRow(params);
    ThemedPlacement placed(row, lightTheme());
    placed.view()->window()->resize(400, 80);
    QApplication::processEvents();
    ASSERT_EQ(row->shownText(), QStringLiteral("Pick a place"));

    setEffectiveTranslationTable(std::make_shared<OneWord>(QStringLiteral("Choose a folder")));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(row->window(), &change);
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_EQ(row->shownText(), QStringLiteral("Choose a folder"));
    placed.view()->window()->resize(380, 80);
    QApplication::processEvents();
    EXPECT_EQ(row->shownText(), QStringLiteral("Choose a folder"));
    row->setPlace(QStringLiteral("/tmp/out"));
    row->setPlace(QString());
    EXPECT_EQ(row->shownText(), QStringLiteral("Choose a folder"));
}

// A one-line row may end in its pick button: only that button picks, the place keeps the room
// beside it, and the place's colour follows a theme switch without a rebuild.
TEST(OutputLocationRow, AOneLineRowMayEndInItsPickButton)
{
    int picks = 0;
    OutputLocationRow::Params params;
    params.key = QStringLiteral("folder_row");
    params.chosenName = QStringLiteral("/home/someone/videos/holidays/two thousand and twenty six/exported");
    params.nameKey = QStringLiteral("folder_row_place");
    params.pickButton = appButton(ButtonVariant::text, QStringLiteral("Change"), QStringLiteral("folder_row_change"));
    params.onPick = [&picks] { ++picks; };
    params.look.oneLine = true;
    params.look.nameCut = Qt::ElideRight;
    params.look.nameLook = styleLook(&TextTheme::bodySmall, onSurface());
    params.look.paintedFrame = OutputLocationRow::Look::Frame{};
    auto* row = new OutputLocationRow(params);
    ThemedPlacement placed(row, lightTheme());
    placed.view()->window()->resize(320, 80);
    QApplication::processEvents();
    auto* place = row->findChild<QLabel*>(QStringLiteral("folder_row_place"));
    ASSERT_TRUE(place && row->pickButton());
    EXPECT_EQ(row->pickButton()->objectName(), QStringLiteral("folder_row_change"));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2));
    EXPECT_EQ(picks, 0);
    row->pickButton()->click();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(place->text().startsWith(QStringLiteral("/home"))) << place->text().toStdString();
    EXPECT_LE(place->geometry().right(), row->pickButton()->geometry().left());
    EXPECT_EQ(place->palette().color(QPalette::WindowText), lightTheme().colorScheme.onSurface);

    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    placed.setTheme(dark);
    EXPECT_EQ(place->palette().color(QPalette::WindowText), dark.colorScheme.onSurface);
}

// With a pick button the row is no longer one target: only the button asks for the place.
TEST(OutputLocationRow, APickButtonPicksInPlaceOfTheRow)
{
    int picks = 0;
    OutputLocationRow::Params params;
    params.key = QStringLiteral("dir_card");
    params.chosenCaption = QStringLiteral("Output directory");
    params.chosenName = QStringLiteral("/out");
    params.pickButton = appButton(ButtonVariant::outlined, QStringLiteral("Change"), QStringLiteral("dir_change"));
    params.onPick = [&picks] { ++picks; };
    params.look.paintedFrame = OutputLocationRow::Look::Frame{};
    auto* row = new OutputLocationRow(params);
    ThemedPlacement placed(row, lightTheme());
    placed.view()->window()->resize(400, 100);
    QApplication::processEvents();
    ASSERT_EQ(row->pickButton(), row->findChild<QPushButton*>(QStringLiteral("dir_change")));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2));
    EXPECT_EQ(picks, 0);
    QTest::mouseClick(row->pickButton(), Qt::LeftButton);
    EXPECT_EQ(picks, 1);
}

// On a narrow page the pick button goes under the caption and the place, at the end; otherwise
// it follows them on their line.
TEST(OutputLocationRow, APickButtonBelowSitsUnderTheTextsAtTheEnd)
{
    for (const bool below : {false, true}) {
        OutputLocationRow::Params params;
        params.chosenCaption = QStringLiteral("Output directory");
        params.chosenName = QStringLiteral("/out");
        params.nameKey = QStringLiteral("dir_name");
        params.pickButton = appButton(ButtonVariant::outlined, QStringLiteral("Select"));
        params.look.paintedFrame = OutputLocationRow::Look::Frame{};
        auto* row = new OutputLocationRow(params);
        row->setPickButtonBelow(below);
        ThemedPlacement placed(row, lightTheme());
        placed.view()->window()->resize(400, 200);
        QApplication::processEvents();
        auto* name = row->findChild<ElidedLabel*>(QStringLiteral("dir_name"));
        ASSERT_TRUE(name);
        const QRect text(name->mapTo(row, QPoint(0, 0)), name->size());
        const QRect button = row->pickButton()->geometry();
        if (below) {
            EXPECT_GT(button.top(), text.bottom());
            EXPECT_EQ(button.right(), row->width() - 1 - row->layout()->contentsMargins().right());
        } else {
            EXPECT_GT(button.left(), text.right());
        }
    }
}

// A row drawn as an app button carries the place, or the prompt, as its own label.
TEST(OutputLocationRow, AButtonRowIsLabelledWithThePlaceOrThePrompt)
{
    const std::optional<QString> places[] = {std::nullopt, QStringLiteral("exports")};
    for (const auto& place : places) {
        int picks = 0;
        OutputLocationRow::Params params;
        params.key = QStringLiteral("pick_dir");
        params.emptyText = QStringLiteral("Select output folder");
        params.chosenName = place;
        params.onPick = [&picks] { ++picks; };
        params.look.button = ButtonVariant::outlined;
        OutputLocationRow row(params);
        EXPECT_EQ(row.text(), place.value_or(QStringLiteral("Select output folder")));
        EXPECT_EQ(row.accessibleName(), row.text());
        EXPECT_TRUE(row.findChildren<QWidget*>().isEmpty());
        row.click();
        EXPECT_EQ(picks, 1);
    }
}

// A row that shows its texts as labels inside it is named for a screen reader by what it does,
// and described by the place once one is chosen, in each look; a one-line row follows a new place.
TEST(OutputLocationRow, ARowIsNamedByWhatItDoesAndDescribedByThePlace)
{
    const struct {
        const char* look;
        bool oneLine;
        std::optional<QString> place;
    } cases[] = {{"two lines, nothing chosen", false, std::nullopt},
                 {"two lines, a folder chosen", false, QStringLiteral("/tmp/exports")},
                 {"one line, nothing chosen", true, std::nullopt},
                 {"one line, a folder chosen", true, QStringLiteral("/tmp/exports")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        OutputLocationRow::Params params;
        params.key = QStringLiteral("pick_dir");
        params.emptyText = QStringLiteral("Select output folder");
        params.chosenCaption = QStringLiteral("Output folder");
        params.chosenName = c.place;
        params.look.oneLine = c.oneLine;
        OutputLocationRow row(params);
        EXPECT_EQ(row.accessibleName(), QStringLiteral("Select output folder"));
        EXPECT_EQ(row.accessibleDescription(), c.place.value_or(QString()));
        if (c.oneLine) {
            row.setPlace(QStringLiteral("/tmp/other"));
            EXPECT_EQ(row.accessibleDescription(), QStringLiteral("/tmp/other"));
        }
    }
}

TEST(ToolSettingsPanel, SeparatesEachTwoChildren)
{
    EXPECT_EQ(ToolSettingsPanel("p", {new QLabel("a")}).separatorCount(), 0);
    EXPECT_EQ(ToolSettingsPanel("p", {new QLabel("a"), new QLabel("b"), new QLabel("c")}).separatorCount(), 2);
}

TEST(ToolSettingsPanel, SizesItselfOnlyOutsideAScopeOnAWideWidth)
{
    struct Case {
        double available;
        bool insideScope;
        std::optional<int> width;  // nothing: fills the width given
    };
    const Case cases[] = {
        {1199, false, std::nullopt},
        {1200, false, 360},
        {1300, false, 390},
        {1400, false, 420},
        {2400, false, 420},
        {1600, true, std::nullopt},
        {std::numeric_limits<double>::infinity(), false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolSettingsPanel::widthRuleFor(c.available, c.insideScope), c.width) << c.available << c.insideScope;
    }

    // In a plain wide row the panel takes its own width and follows the row's resizes.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("content"), 1);
    auto* panel = new ToolSettingsPanel("p", {new QLabel("a")});
    layout->addWidget(panel);
    row.resize(1500, 600);
    row.show();
    EXPECT_EQ(panel->maximumWidth(), 420);
    EXPECT_EQ(panel->axis(), Qt::Horizontal);
    row.resize(1000, 600);
    EXPECT_EQ(panel->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(panel->axis(), Qt::Vertical);

    // Inside a side panel the scope decides.
    auto* inner = new ToolSettingsPanel("q", {new QLabel("b")});
    AdaptiveSidePanelScope scope(inner, std::nullopt, std::nullopt);
    scope.resize(1500, 600);
    scope.show();
    EXPECT_EQ(inner->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(ToolWorkColumn, SectionsAndTheResultKeepTheirGapsInsideThePadding)
{
    for (const bool narrow : {false, true}) {
        ToolWorkColumn column(narrow);
        auto* first = new QLabel(QStringLiteral("file"));
        auto* second = new QLabel(QStringLiteral("preview"));
        auto* result = new QLabel(QStringLiteral("done"));
        column.addSection(first);
        column.addSection(second, 1);
        column.addResult(result);
        column.resize(500, 600);
        column.show();
        QApplication::processEvents();
        const int padding = narrow ? ToolWorkColumn::kNarrowPadding : ToolWorkColumn::kPadding;
        EXPECT_EQ(first->pos(), QPoint(padding, padding)) << narrow;
        EXPECT_EQ(second->y() - first->geometry().bottom() - 1, ToolWorkColumn::kSectionGap) << narrow;
        EXPECT_EQ(result->y() - second->geometry().bottom() - 1, ToolWorkColumn::kResultGap) << narrow;
        EXPECT_EQ(result->geometry().bottom() + 1, 600 - padding) << narrow;  // the stretching section takes the rest
    }
}

// A section hidden (one the page's state has not) takes its gap with it, the first shown stands at
// the padding (the outcome keeps its own gap over it), and each comes back with its gap when shown
// again.
TEST(ToolWorkColumn, AHiddenSectionTakesItsGapWithIt)
{
    ToolWorkColumn column(false);
    auto* first = new QLabel(QStringLiteral("file"));
    auto* second = new QLabel(QStringLiteral("preview"));
    auto* result = new QLabel(QStringLiteral("done"));
    column.addSection(first);
    column.addSection(second);
    column.addResult(result);
    column.resize(500, 600);
    column.show();
    const auto settled = [] { QApplication::processEvents(); };
    settled();
    const int padding = ToolWorkColumn::kPadding;

    second->hide();
    settled();
    EXPECT_EQ(result->y() - first->geometry().bottom() - 1, ToolWorkColumn::kResultGap);
    first->hide();
    settled();
    EXPECT_EQ(result->y(), padding + ToolWorkColumn::kResultGap);
    second->show();
    settled();
    EXPECT_EQ(second->pos(), QPoint(padding, padding)) << "the first shown stands at the padding";
    first->show();
    settled();
    EXPECT_EQ(first->pos(), QPoint(padding, padding));
    EXPECT_EQ(second->y() - first->geometry().bottom() - 1, ToolWorkColumn::kSectionGap);
    EXPECT_EQ(result->y() - second->geometry().bottom() - 1, ToolWorkColumn::kResultGap);
}

TEST(ToolWorkColumn, APageOfCloserCardsKeepsItsOwnGapBetweenSections)
{
    ToolWorkColumn column(false, 16);
    auto* first = new QLabel(QStringLiteral("header"));
    auto* second = new QLabel(QStringLiteral("drop zone"));
    auto* third = new QLabel(QStringLiteral("folder"));
    for (QLabel* section : {first, second, third}) {
        column.addSection(section);
    }
    column.resize(500, 400);
    column.show();
    QApplication::processEvents();
    EXPECT_EQ(second->y() - first->geometry().bottom() - 1, 16);
    EXPECT_EQ(third->y() - second->geometry().bottom() - 1, 16);
}

// A column handed over replaces the one shown at once; the old one is deleted only once the event
// loop is back, and a short column keeps its own height at the top of the view.
TEST(ToolWorkScroll, ANewColumnReplacesTheShownOneAndSitsAtTheTop)
{
    ToolWorkScroll scroll;
    scroll.resize(500, 700);
    auto* first = new ToolWorkColumn(false);
    first->addSection(new QLabel(QStringLiteral("drop zone")));
    scroll.setColumn(first);
    scroll.show();
    QApplication::processEvents();
    QPointer<QWidget> old(first);
    auto* second = new ToolWorkColumn(false);
    auto* section = new QLabel(QStringLiteral("file"));
    second->addSection(section);
    scroll.setColumn(second);
    EXPECT_TRUE(old) << "deleted under the caller";
    EXPECT_FALSE(old->isVisible());
    EXPECT_EQ(old->parentWidget(), nullptr);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
    EXPECT_EQ(scroll.widget()->findChildren<ToolWorkColumn*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(second->geometry(), QRect(QPoint(0, 0), QSize(scroll.viewport()->width(), second->sizeHint().height())));
    EXPECT_EQ(section->pos(), QPoint(ToolWorkColumn::kPadding, ToolWorkColumn::kPadding));
}

// Tab goes from the work area into its column before the panel beside it, for a column handed
// over after the panel was built too (each change of state hands a new one over).
TEST(ToolWorkScroll, TabReachesANewColumnsControlsBeforeThePanelBesideIt)
{
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    // The area around controls is no stop of its own: Tab comes from the part before it.
    auto* before = new QPushButton(QStringLiteral("before"));
    row->addWidget(before);
    auto* scroll = new ToolWorkScroll;
    auto* first = new ToolWorkColumn(false);
    first->addSection(new QPushButton(QStringLiteral("first")));
    scroll->setColumn(first);
    row->addWidget(scroll);
    auto* panel = new QPushButton(QStringLiteral("panel"));
    row->addWidget(panel);
    page.show();
    QApplication::processEvents();
    for (const char* names : {"pick", "change"}) {
        SCOPED_TRACE(names);
        auto* column = new ToolWorkColumn(false);
        auto* a = new QPushButton(QString::fromLatin1(names));
        auto* b = new QPushButton(QStringLiteral("clear"));
        column->addSection(a);
        column->addSection(b);
        scroll->setColumn(column);
        QApplication::processEvents();
        QList<QWidget*> reached;
        before->setFocus();
        for (int i = 0; i < 4 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        ASSERT_GE(reached.size(), 3);
        EXPECT_EQ(reached.mid(0, 3), (QList<QWidget*>{a, b, panel}));
    }
}

}  // namespace
}  // namespace tolvane
