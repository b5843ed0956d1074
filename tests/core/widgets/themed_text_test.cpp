// Themed labels and the themed text field against a theme host placed as in the app.

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/input/themed_text_field.h"
#include "tests/core/widgets/minimal_themes.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/cut_widgets.h"
#include "testing/themed_placement/picture_ink.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::darkTheme;

// A themed label colours itself by a style sheet of its own, so a change of theme need not change
// its palette. On a page that waits hidden (a later onboarding step) while the theme changes, it
// must still show the new theme: the storage set-up title stayed near the light text colour, dark
// on dark, after the stored dark choice was read at start-up.
TEST(ThemedLabel, OnAHiddenPageFollowsAThemeMoveToItsEnd)
{
    test::allowShownData({QStringLiteral("标题")});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* pages = new QStackedWidget;
    pages->addWidget(new QLabel(QStringLiteral("first")));
    auto* later = new QWidget;
    auto* label = themedLabel(QStringLiteral("标题"), [](const ThemeData& theme) {
        return TextLook{QFont(), theme.colorScheme.onSurface};
    });
    (new QVBoxLayout(later))->addWidget(label);
    pages->addWidget(later);
    (new QVBoxLayout(&window))->addWidget(pages);
    window.show();
    QCoreApplication::processEvents();

    host->setTheme(darkTheme());
    pages->setCurrentWidget(later);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), darkTheme().colorScheme.onSurface.rgb());
}

// A chip's fill is a style sheet beside its text colour. Set on the label by hand, the look's own
// sheet replaced it when the label was polished, and badges and chips showed bare text. A framed
// label draws its fill once shown, and in the new theme's colour after a switch.
TEST(ThemedLabel, AFramedLabelDrawsItsFrameOnceShownAndInTheThemeInForce)
{
    test::allowShownData({QStringLiteral("PNG")});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* chip = themedFramedLabel(QStringLiteral("PNG"), [](const ThemeData& theme) { return TextLook{QFont(), theme.colorScheme.onSurface}; },
                                   [](const ThemeData& theme) { return QStringLiteral("background: %1;").arg(theme.colorScheme.primary.name()); });
    chip->setContentsMargins(12, 12, 12, 12);
    (new QVBoxLayout(&window))->addWidget(chip);
    window.show();
    QCoreApplication::processEvents();
    const auto corner = [chip] { return chip->grab().toImage().pixelColor(2, 2).rgb(); };
    EXPECT_EQ(corner(), light.colorScheme.primary.rgb());
    EXPECT_EQ(chip->palette().color(QPalette::WindowText).rgb(), light.colorScheme.onSurface.rgb());

    host->setTheme(darkTheme());
    QCoreApplication::processEvents();
    EXPECT_EQ(corner(), darkTheme().colorScheme.primary.rgb());
    EXPECT_EQ(chip->palette().color(QPalette::WindowText).rgb(), darkTheme().colorScheme.onSurface.rgb());
}

// The colour a label's glyphs are drawn in: the label alone over nothing, where only the glyphs'
// cores are opaque.
QColor glyphInk(QLabel* label)
{
    QImage drawn(label->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    label->render(&drawn, {}, {}, QWidget::DrawChildren);
    return test::pictureInk(drawn).value_or(QColor());
}

TextLook boldLook(const QColor& color)
{
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    return TextLook{font, color};
}

// Every widget takes its text colour from the window's sheet; a themed label drew in its look's
// colour only by a sheet of its own, a style and rule caches for each of the thousands of labels of
// a long list. It draws in its look's colour without one, enabled or not, in each theme.
TEST(ThemedLabel, DrawsItsLookWithoutASheetOfItsOwnInEveryTheme)
{
    test::allowShownData({QStringLiteral("Ink")});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* column = new QVBoxLayout(&window);
    const auto inPrimary = [](const ThemeData& theme) { return boldLook(theme.colorScheme.primary); };
    auto* enabled = themedLabel(QStringLiteral("Ink"), inPrimary);
    auto* disabled = themedLabel(QStringLiteral("Ink"), inPrimary);
    disabled->setEnabled(false);
    column->addWidget(enabled);
    column->addWidget(disabled);
    window.show();
    QCoreApplication::processEvents();

    for (const ThemeData& theme : {light, darkTheme(), light}) {
        host->setTheme(theme);
        QCoreApplication::processEvents();
        for (QLabel* label : {enabled, disabled}) {
            SCOPED_TRACE(label->isEnabled() ? "enabled" : "disabled");
            EXPECT_TRUE(label->styleSheet().isEmpty()) << label->styleSheet().toStdString();
            EXPECT_EQ(glyphInk(label).rgb(), theme.colorScheme.primary.rgb());
        }
    }
    // Given another look in place, it draws that one.
    setThemedLook(enabled, [](const ThemeData& theme) { return boldLook(theme.colorScheme.error); });
    EXPECT_EQ(glyphInk(enabled).rgb(), light.colorScheme.error.rgb());
    EXPECT_TRUE(enabled->styleSheet().isEmpty());
}

// Without a sheet of its own a label would draw the translucent fill an enclosing sheet gives
// every widget under it a second time over its parent's; where a rule draws under it, it takes the
// sheet it had, whose clear background stands over that rule.
TEST(ThemedLabel, UnderAFillOfAnEnclosingSheetDrawsNoFillOfItsOwn)
{
    test::allowShownData({QStringLiteral("Ink")});
    QWidget window;
    new ThemeHost(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("background: rgba(0, 0, 255, 128);"));
    auto* label = themedLabel(QStringLiteral("Ink"), [](const ThemeData& theme) { return boldLook(theme.colorScheme.primary); });
    label->setMinimumSize(160, 60);
    label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    (new QVBoxLayout(card))->addWidget(label);
    (new QVBoxLayout(&window))->addWidget(card);
    window.show();
    QCoreApplication::processEvents();

    const QImage shown = window.grab().toImage();
    const QPoint inLabel = label->mapTo(&window, QPoint(4, 4));
    const QPoint inCardOnly = card->mapTo(&window, QPoint(2, 2));
    EXPECT_EQ(shown.pixel(inLabel), shown.pixel(inCardOnly));
}

// A look on a page kept behind the one in front is not recomputed for each change of theme made
// while nobody sees it; it is recomputed once, for the theme in force, when the page comes to the
// front. One in front follows every change at once.
TEST(ThemeWatch, APageOutOfSightTakesTheThemeInForceOnceWhenShown)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* pages = new QStackedWidget;
    auto* front = new QWidget;
    auto* behind = new QWidget;
    pages->addWidget(front);
    pages->addWidget(behind);
    (new QVBoxLayout(&window))->addWidget(pages);
    struct Seen {
        int applies = 0;
        QRgb surface = 0;
    };
    const auto watch = [](QWidget* widget, Seen& seen) {
        watchTheme(widget, [widget, &seen] {
            ++seen.applies;
            seen.surface = ThemeHost::of(widget).colorScheme.surface.rgb();
        });
    };
    Seen inFront, outOfSight;
    watch(front, inFront);
    watch(behind, outOfSight);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GE(outOfSight.applies, 1) << "polished with the window";

    const int before = outOfSight.applies;
    host->setTheme(darkTheme());
    EXPECT_EQ(inFront.surface, darkTheme().colorScheme.surface.rgb());
    host->setTheme(light);
    host->setTheme(darkTheme());
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfSight.applies, before);
    EXPECT_EQ(inFront.surface, darkTheme().colorScheme.surface.rgb());

    pages->setCurrentWidget(behind);
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfSight.applies, before + 1);
    EXPECT_EQ(outOfSight.surface, darkTheme().colorScheme.surface.rgb());

    // Back in front of a window not shown (a view being built, a picture taken off screen), a
    // hidden widget follows at once.
    window.hide();
    const int hiddenWindow = inFront.applies;
    host->setTheme(light);
    EXPECT_GT(inFront.applies, hiddenWindow);
    EXPECT_EQ(inFront.surface, light.colorScheme.surface.rgb());
}

// A wrapping text in a column wider than its size hint: aligned by the layout it keeps the hint's
// width but gets the height of its lines at the column's width, and its last lines are cut. Added
// as an aligned text it shows every line: on one line where the column has room for it, placed
// as asked; across the whole column once it wraps, its lines aligned as asked.
TEST(AlignedText, ShowsEveryLineOnOneLineWhereItFitsAndAlignsItsLinesOnceItWraps)
{
    const QString text = QStringLiteral("Add your own categories to extend what the text classification can tell apart");
    const auto look = [](const ThemeData&) { return TextLook{QFont(), QColor(Qt::black)}; };
    const struct {
        Qt::Alignment asked;
        Qt::Alignment wrapped;
    } cases[] = {
        {Qt::AlignHCenter, Qt::AlignHCenter | Qt::AlignVCenter},
        {Qt::AlignCenter, Qt::AlignCenter},
        {Qt::AlignLeft, Qt::AlignLeft | Qt::AlignVCenter},
        {Qt::AlignRight | Qt::AlignTop, Qt::AlignRight | Qt::AlignTop},
    };
    for (const auto& one : cases) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* aligned = themedLabel(text, look, QStringLiteral("aligned_by_layout"));
        column->addWidget(aligned, 0, one.asked);
        auto* added = addAlignedText(column, themedLabel(text, look, QStringLiteral("aligned_text")), one.asked);
        const Qt::Alignment own = added->alignment();
        column->addStretch(1);
        window.resize(900, 400);
        window.show();
        QCoreApplication::processEvents();
        const QRect room = column->contentsRect();
        const std::string asked = std::to_string(int(one.asked));

        ASSERT_LT(aligned->width(), room.width()) << "the fixture needs a column wider than the hint";
        QStringList cut = test::wrappedTextsCut(&window);
        ASSERT_EQ(cut.size(), 1) << cut.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(cut.first().startsWith(QStringLiteral("aligned_by_layout: "))) << cut.first().toStdString();
        // One line, as at the column's width, where an aligned label of its width stands.
        EXPECT_EQ(added->height(), added->heightForWidth(room.width())) << asked;
        EXPECT_LT(added->width(), room.width()) << asked;
        const int spare = room.width() - added->width();
        const int left = (one.asked & Qt::AlignRight) ? spare : (one.asked & Qt::AlignLeft) ? 0 : spare / 2;
        EXPECT_EQ(added->x(), room.x() + left) << asked;
        EXPECT_EQ(added->alignment(), own) << asked;

        window.resize(240, 400);
        QCoreApplication::processEvents();
        cut = test::wrappedTextsCut(&window);
        EXPECT_FALSE(cut.join(QStringLiteral(" | ")).contains(QStringLiteral("aligned_text"))) << asked;
        EXPECT_EQ(added->width(), column->contentsRect().width()) << asked;
        EXPECT_GT(added->height(), 2 * added->fontMetrics().lineSpacing()) << asked << ": wraps";
        EXPECT_EQ(added->alignment(), one.wrapped) << asked;
    }
}

TEST(ThemedTextField, LabelFloatsOverTextAndKeyNamesTheLineEdit)
{
    ThemedTextField field(QStringLiteral("数据存储目录"), QStringLiteral("path_key"));
    EXPECT_EQ(field.lineEdit()->objectName(), QStringLiteral("path_key"));
    EXPECT_EQ(field.lineEdit()->accessibleName(), QStringLiteral("数据存储目录"));
    EXPECT_FALSE(field.labelFloats());
    field.lineEdit()->setText(QStringLiteral("/data"));
    EXPECT_TRUE(field.labelFloats());
}

// An empty field with a placeholder, at rest: its label stands where the text goes and the
// placeholder is not drawn under it (the new voice project dialog drew "小说文件路径" over
// "选择 .txt / .epub / .pdf / .docx"); once the field has the focus the label floats above and the
// placeholder shows. In both themes, whose labels and hints have their own colours.
TEST(ThemedTextField, ThePlaceholderShowsOnlyOnceTheLabelHasFloated)
{
    for (const ThemeData& theme : {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor), darkTheme()}) {
        SCOPED_TRACE(theme.isDark() ? "dark" : "light");
        test::allowShownData({QStringLiteral("小说文件路径"), QStringLiteral("选择 .txt / .epub / .pdf / .docx")});
        auto* view = new QWidget;
        auto* column = new QVBoxLayout(view);
        auto* field = new ThemedTextField(QStringLiteral("小说文件路径"), QStringLiteral("novel_path"));
        field->lineEdit()->setPlaceholderText(QStringLiteral("选择 .txt / .epub / .pdf / .docx"));
        auto* other = new QLineEdit;
        column->addWidget(field);
        column->addWidget(other);
        column->addStretch(1);
        test::ThemedPlacement placed(view, theme);
        placed.window()->show();
        other->setFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(field->labelFloats());
        EXPECT_EQ(test::textsDrawnOverFields(view).join(QStringLiteral("; ")).toStdString(), "");

        field->lineEdit()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->labelFloats());
        EXPECT_EQ(test::textsDrawnOverFields(view).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(field->lineEdit()->palette().color(QPalette::PlaceholderText), theme.components.input.hintColor);

        // Left empty again, the label comes back to rest and the placeholder goes.
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(test::textsDrawnOverFields(view).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(field->lineEdit()->palette().color(QPalette::PlaceholderText).alpha(), 0);
    }
}

// While the label stands in the text's place (empty, unfocused) a placeholder is not drawn: the
// two would lie over each other. Once the label floats, the placeholder shows below it.
TEST(ThemedTextField, APlaceholderShowsOnlyOnceTheLabelHasFloated)
{
    // A caret that does not blink: the pictures differ by the placeholder alone.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new ThemedTextField(QStringLiteral("说话人名称"), QStringLiteral("name_key"));
    auto* other = new QLineEdit;
    column->addWidget(field);
    column->addWidget(other);
    window.resize(360, 140);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const auto painted = [&](const QString& placeholder) {
        field->lineEdit()->setPlaceholderText(placeholder);
        QCoreApplication::processEvents();
        return field->grab().toImage();
    };
    ASSERT_FALSE(field->labelFloats());
    EXPECT_EQ(painted(QStringLiteral("例如：张三")), painted(QString())) << "the placeholder is drawn under the label";

    field->lineEdit()->setFocus();
    ASSERT_TRUE(field->labelFloats());
    EXPECT_NE(painted(QStringLiteral("例如：张三")), painted(QString())) << "a floated label hides the placeholder too";

    other->setFocus();
    EXPECT_EQ(painted(QStringLiteral("例如：张三")), painted(QString()));
    QApplication::setCursorFlashTime(flash);
}

}  // namespace
}  // namespace tolvane
