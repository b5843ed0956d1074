// What a screen reader says of every tool page once it has its file, in each language: the tools
// are found on the tool routes' catalogues, each is given its file the way a user gives it (its
// pickers answered with a sample of the kind asked for), and then the settings that show only
// with a file stand on the page. Every control the keyboard reaches there has a name of its own
// (a tooltip read as the description is not one), a drop-down is named by its row's label, and a
// slider is read with the value its row shows beside it, not the thumb's step.

#include "spoken_controls.h"
#include "tool_pages_walk.h"

#include "core/i18n/tr.h"

#include <QAbstractSlider>
#include <QAccessibleValueInterface>
#include <QLabel>

#include <algorithm>
#include <optional>

namespace tolvane::test {
namespace {

// The texts the labels around `slider` show: those of its parent, where a row puts its label and
// its value.
QStringList rowTexts(const QAbstractSlider* slider)
{
    QStringList texts;
    for (const QLabel* label : slider->parentWidget()->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().trimmed().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

// A slider whose spoken value is not among the values its row shows, told as where() tells it.
std::optional<QString> valueNotShown(QAbstractSlider* slider)
{
    const QString spoken = QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value).trimmed();
    const QStringList shown = rowTexts(slider);
    // The value label itself ("36", "30%"), or a label that ends with the value ("字号: 36").
    const bool found = !spoken.isEmpty() && std::any_of(shown.begin(), shown.end(), [&spoken](const QString& text) {
        return text.trimmed() == spoken || text.endsWith(QLatin1Char(' ') + spoken);
    });
    if (found) {
        return std::nullopt;
    }
    return where(slider) + QStringLiteral(" reads \"") + spoken + QStringLiteral("\" beside ") + shown.join(QStringLiteral(" | "));
}

class SpokenNamesWithFile : public ToolPagesWalk, public ::testing::WithParamInterface<Language> {
protected:
    SpokenNamesWithFile() : ToolPagesWalk(GetParam()) {}

    // The tool opened by a way, given its file; null when the way leads to a tool seen before (or
    // to none), whose name then goes into `seen`.
    QPointer<QWidget> openWithFile(const ToolWay& way, QSet<QString>& seen, QString& name)
    {
        QWidget* opened = openTool(way);
        name = toolName(opened);
        if (name.isEmpty() || seen.contains(name)) {
            return nullptr;
        }
        seen.insert(name);
        QPointer<QWidget> tool(opened);
        giveInputs(tool);
        settle();
        EXPECT_FALSE(tool.isNull()) << name.toStdString() << " went while its file was given";
        return tool;
    }
};

TEST_P(SpokenNamesWithFile, EveryControlTheKeyboardReachesOnAToolPageGivenItsFileHasANameAndASliderReadsItsValue)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QSet<QString> seen;
    QStringList unnamed;
    QStringList misread;
    int sliders = 0;
    for (const ToolWay& way : toolWays()) {
        QString name;
        const QPointer<QWidget> tool = openWithFile(way, seen, name);
        if (tool.isNull()) {
            continue;
        }
        const SpokenControls spoken = spokenControls(tool);
        for (const QString& control : spoken.unnamed + spoken.misnamed) {
            unnamed << name + QStringLiteral(" › ") + control;
        }
        for (QAbstractSlider* slider : tool->findChildren<QAbstractSlider*>()) {
            if (!isShownAndEnabled(slider) || !(slider->focusPolicy() & Qt::TabFocus)) {
                continue;
            }
            ++sliders;
            if (const std::optional<QString> wrong = valueNotShown(slider)) {
                misread << name + QStringLiteral(" › ") + *wrong;
            }
        }
        leave(tool);
        settle();
    }
    EXPECT_GT(seen.size(), 40) << "the catalogues' tools";
    // The settings of a chosen file were reached: the image, PDF, video and convert pages' sliders.
    EXPECT_GT(sliders, 20);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " unnamed:\n" << unnamed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(misread.isEmpty()) << misread.size() << " read otherwise than shown:\n"
                                   << misread.join(QLatin1Char('\n')).toStdString();
}

// The page the walk of the app found so: after a PDF is picked, its text field, its three place
// buttons (glyphs with a tooltip) and its three sliders were read with no name, and a slider's
// value as the thumb's step ("8" for a font size of 36).
TEST_P(SpokenNamesWithFile, ThePdfWatermarkOptionsAreReadByTheirLabelsAndTheSlidersByTheValuesShown)
{
    ASSERT_TRUE(linked && started) << "the fake node agent did not start";
    QPointer<QWidget> tool;
    for (const ToolWay& way : toolWays()) {
        QWidget* opened = openTool(way);
        if (opened != nullptr && opened->objectName() == QLatin1String("pdf_watermark_page")) {
            tool = opened;
            break;
        }
    }
    ASSERT_FALSE(tool.isNull()) << "no catalogue card leads to the PDF watermark page";
    giveInputs(tool);
    settle();
    ASSERT_FALSE(tool.isNull());
    ASSERT_NE(tool->findChild<QWidget*>(QStringLiteral("pdf_watermark_file_box")), nullptr) << "the PDF was not taken";

    const auto nameOf = [&tool](const char* key) {
        auto* control = tool->findChild<QWidget*>(QString::fromLatin1(key));
        EXPECT_NE(control, nullptr) << key;
        return control ? QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString() : std::string();
    };
    EXPECT_EQ(nameOf("pdf_watermark_text"), tr(QStringLiteral("document_tools.watermark_text_label"), QStringLiteral("水印文字")).toStdString());
    EXPECT_EQ(nameOf("pdf_watermark_position_1"), tr(QStringLiteral("document_tools.center"), QStringLiteral("居中")).toStdString());
    EXPECT_EQ(nameOf("pdf_watermark_position_3"), tr(QStringLiteral("document_tools.top_right"), QStringLiteral("右上")).toStdString());
    EXPECT_EQ(nameOf("pdf_watermark_position_5"), tr(QStringLiteral("document_tools.bottom_right"), QStringLiteral("右下")).toStdString());

    struct Row {
        const char* key;
        QString label;
    };
    const Row rows[] = {
        {"document_tool_pdf_watermark_field_font_size", tr(QStringLiteral("document_tools.font_size"), QStringLiteral("字号"))},
        {"document_tool_pdf_watermark_field_opacity", tr(QStringLiteral("document_tools.opacity"), QStringLiteral("透明度"))},
        {"document_tool_pdf_watermark_field_rotation", tr(QStringLiteral("document_tools.rotation_angle"), QStringLiteral("旋转角度"))},
    };
    const QList<QLabel*> values = tool->findChildren<QLabel*>(QStringLiteral("pdf_watermark_value"));
    ASSERT_EQ(values.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].key);
        auto* slider = tool->findChild<QAbstractSlider*>(QString::fromLatin1(rows[i].key));
        ASSERT_NE(slider, nullptr);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(slider);
        EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), rows[i].label.toStdString());
        EXPECT_EQ(spoken->text(QAccessible::Value).toStdString(), values.at(i)->text().toStdString());
        // A step by the keyboard: the value read follows the row's.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(spoken->text(QAccessible::Value).toStdString(), values.at(i)->text().toStdString());
    }
    // The number a screen reader reports is the setting's, on its own scale: 12 to 96 pt.
    auto* fontSize = tool->findChild<QAbstractSlider*>(QStringLiteral("document_tool_pdf_watermark_field_font_size"));
    QAccessibleValueInterface* number = QAccessible::queryAccessibleInterface(fontSize)->valueInterface();
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->minimumValue().toDouble(), 12);
    EXPECT_DOUBLE_EQ(number->maximumValue().toDouble(), 96);
    EXPECT_EQ(QString::number(number->currentValue().toDouble()).toStdString(), values.at(0)->text().toStdString());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SpokenNamesWithFile,
                         ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::LANGUAGE_ZH_CN ? std::string("zh_CN") : std::string("en_US");
                         });

}  // namespace
}  // namespace tolvane::test
