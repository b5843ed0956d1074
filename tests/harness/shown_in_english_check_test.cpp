#include "testing/shown_language/shown_in_english_check.h"

#include "core/i18n/tr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A window with a translated label, a Chinese literal no table can reach, a name from the demo's
// fakes, a name the test declares as its data and a language named in its own script, as the
// English table names it.
struct Window {
    Window()
    {
        auto* column = new QVBoxLayout(&widget);
        column->addWidget(translated = new QLabel(tr(QStringLiteral("common.copy"), QStringLiteral("复制"))));
        column->addWidget(new QLabel(QStringLiteral("漏译：未译")));
        column->addWidget(new QLabel(QStringLiteral("Space 设计团队")));
        column->addWidget(new QLabel(QStringLiteral("员工甲.docx")));
        column->addWidget(new QLabel(QStringLiteral("简体中文")));
    }
    QWidget widget;
    QLabel* translated = nullptr;
};

TEST(ShownInEnglishCheck, LeavesOnlyTextsNoTableReachesAndPutsTheWindowBack)
{
    Window window;
    test::allowShownData({QStringLiteral("员工甲")});
    EXPECT_EQ(test::chineseLeftInEnglish(&window.widget), QStringList{QStringLiteral("漏译：未译")});
    EXPECT_EQ(window.translated->text(), QStringLiteral("复制"));
}

// Full-width punctuation belongs to the Chinese data it sits beside; among English words it is
// the app writing English the Chinese way.
TEST(ShownInEnglishCheck, FullWidthPunctuationCountsOnlyBesideData)
{
    const struct {
        const char* shown;
        bool left;
    } cases[] = {
        {"6 tasks，contains the current task", true},
        {"Open 「Settings」", true},
        {"Space：personal", true},
        {"设计团队，家庭空间", false},
        {"Space: 「设计团队」", false},
        {"Space: 设计团队", false},
        {"Open “Settings”", false},
    };
    for (const auto& c : cases) {
        QWidget widget;
        auto* column = new QVBoxLayout(&widget);
        column->addWidget(new QLabel(QString::fromUtf8(c.shown)));
        EXPECT_EQ(!test::chineseLeftInEnglish(&widget).isEmpty(), c.left) << c.shown;
    }
}

// A label that puts two texts of the tables together, as views do for a count or a path: only
// the view can word it again, on the event a language switch sends it.
class ComposedLine final : public QLabel {
public:
    explicit ComposedLine(bool followsTheSwitch) : followsTheSwitch_(followsTheSwitch) { compose(); }

    int rebuilt = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LanguageChange && followsTheSwitch_) {
            compose();
            ++rebuilt;
        }
    }

private:
    void compose()
    {
        setText(tolvane::tr(QStringLiteral("common.copy"), QStringLiteral("复制")) + QStringLiteral(" · ")
                + tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")));
    }

    bool followsTheSwitch_;
};

// The window is switched as a live switch does it, LanguageChange included, and back: a view
// that words its composed texts again passes, one that keeps them is caught.
TEST(ShownInEnglishCheck, ViewsWordTheirComposedTextsAgainOnTheSwitch)
{
    for (const bool follows : {true, false}) {
        QWidget widget;
        auto* column = new QVBoxLayout(&widget);
        auto* line = new ComposedLine(follows);
        column->addWidget(line);
        const QStringList left = test::chineseLeftInEnglish(&widget);
        EXPECT_EQ(left.isEmpty(), follows) << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(line->text(), QStringLiteral("复制 · 删除"));
        EXPECT_EQ(line->rebuilt, follows ? 2 : 0);
    }
}

// A view that builds a part of itself again on a switch, letting the old part go with deleteLater.
class Rebuilding final : public QWidget {
public:
    Rebuilding() : column_(new QVBoxLayout(this)) { rebuild(); }

    int rebuilt = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            rebuild();
            ++rebuilt;
        }
    }

private:
    void rebuild()
    {
        if (body_) {
            column_->removeWidget(body_);
            body_->deleteLater();
        }
        body_ = new QLabel(tolvane::tr(QStringLiteral("common.copy"), QStringLiteral("复制")) + QLatin1Char('!'));
        column_->addWidget(body_);
    }

    QVBoxLayout* column_;
    QLabel* body_ = nullptr;
};

// What the view let go is not read as shown.
TEST(ShownInEnglishCheck, APartAViewReplacesOnTheSwitchIsNotRead)
{
    Rebuilding widget;
    EXPECT_EQ(test::chineseLeftInEnglish(&widget), QStringList{});
    EXPECT_EQ(widget.findChildren<QLabel*>().size(), 1);
}

// The part a shown view built during the check is shown within it, so its showing is not taken
// for a new window to check, which would build it again, turn after turn.
TEST(ShownInEnglishCheck, AViewThatRebuildsOnTheSwitchIsCheckedOnce)
{
    Rebuilding widget;
    widget.show();
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(widget.rebuilt, 2);
    EXPECT_TRUE(widget.findChild<QLabel*>()->isVisible());
}

// A part hidden and let go before the check (a dialog answered and closed) is not read, and its
// deletion keeps its turn: a call queued to it before it went still arrives.
TEST(ShownInEnglishCheck, APartClosedBeforeTheCheckGetsWhatWasQueuedToItFirst)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* closing = new QLabel(QStringLiteral("Answered"));
    column->addWidget(closing);
    window.show();
    bool delivered = false;
    QMetaObject::invokeMethod(closing, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    closing->hide();
    closing->deleteLater();
    EXPECT_EQ(test::chineseLeftInEnglish(&window), QStringList{});
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(delivered);
}

// A file dialog open over a window, as a page opens one: a window of its own, worded once by Qt's
// translator as it opened (here in Chinese), yet inside the window's tree as a child of the page.
struct WindowWithFileDialog {
    explicit WindowWithFileDialog(const QString& shown)
    {
        auto* column = new QVBoxLayout(&widget);
        auto* page = new QWidget;
        column->addWidget(page);
        column->addWidget(own = new QLabel(shown));
        dialog = new QFileDialog(page);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
        dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名称(&N)："));
    }
    QWidget widget;
    QLabel* own = nullptr;
    QFileDialog* dialog = nullptr;
};

// The window is read without the dialog's texts; what the window itself keeps in Chinese is left.
TEST(ShownInEnglishCheck, AFileDialogOpenOverAWindowIsNotReadAsPartOfIt)
{
    const struct {
        const char* own;
        QStringList left;
    } cases[] = {
        {"Open", {}},
        {"漏译：未译", {QStringLiteral("漏译：未译")}},
    };
    for (const auto& c : cases) {
        WindowWithFileDialog window(QString::fromUtf8(c.own));
        window.dialog->open();
        const QStringList left = test::chineseLeftInEnglish(&window.widget);
        EXPECT_EQ(left, c.left) << c.own << ": " << left.join(QStringLiteral(" | ")).toStdString();
        window.dialog->reject();
    }
}

// The walk's order: a part of the window shows, then in the same turn a press opens the file
// dialog, which the walk closes on the next turn, after the check of the window has run.
TEST(ShownInEnglishCheck, AFileDialogOpenedInTheTurnAWindowIsCheckedPasses)
{
    WindowWithFileDialog window(QStringLiteral("Open"));
    window.own->hide();
    window.widget.show();
    QCoreApplication::processEvents();
    window.own->show();
    window.dialog->open();
    QMetaObject::invokeMethod(window.dialog, &QDialog::reject, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.dialog->isVisible());
}

TEST(ShownInEnglishCheck, AShownWindowWithChineseFailsTheTest)
{
    Window window;
    EXPECT_NONFATAL_FAILURE(
        {
            window.widget.show();
            QCoreApplication::processEvents();
        },
        "漏译：未译");
}

TEST(ShownInEnglishCheck, AWindowInEnglishAndDataPasses)
{
    QWidget widget;
    auto* column = new QVBoxLayout(&widget);
    column->addWidget(new QLabel(tr(QStringLiteral("common.cancel"), QStringLiteral("取消"))));
    column->addWidget(new QLabel(QStringLiteral("设计团队")));
    widget.show();
    QCoreApplication::processEvents();
    // A widget shown later inside the window is checked too.
    auto* late = new QLabel(tr(QStringLiteral("common.copy"), QStringLiteral("复制")));
    column->addWidget(late);
    late->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(late->text(), QStringLiteral("复制"));
}

}  // namespace
}  // namespace tolvane
