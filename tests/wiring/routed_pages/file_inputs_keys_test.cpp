// Every file input of every tool page, met from the keyboard on a fresh page with no file chosen:
// the drop zones and cards that pick on a click, the buttons and rows that choose files or a
// folder to take. The pages are found as a user finds them, on the catalogue of each tool route;
// a file input is whatever asks the picker for files (or a folder of inputs) when tapped. Each is
// a named Tab stop, reached by Tab from the page's back button in the order it is read (nothing to
// its right or below it first: the settings beside a drop zone come after it), and Space, Return
// and Enter each open its picker as the tap did. An input holding another one (a card with its
// browse button) is reached through the one it holds. The picker answers "cancelled", so the page
// stays as it was and no work starts.

#include "tool_catalogues.h"

#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/i18n/tr.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/tool_page/output_location_row.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace tolvane::test {
namespace {

// Answers every question "cancelled", counting those that ask for the run's input.
class CancellingPicker final : public FilePicker, public TextToolIo {
public:
    int fileQuestions = 0;
    int folderQuestions = 0;

    QCoro::Task<QStringList> pickFiles(QStringList, bool, QWidget*) override
    {
        ++fileQuestions;
        co_return QStringList();
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override
    {
        ++folderQuestions;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString, QStringList, std::optional<QString>, QWidget*) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickOpenFile(QString, QStringList, QPointer<QWidget>) override
    {
        ++fileQuestions;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString, QStringList, QPointer<QWidget>) override
    {
        co_return std::nullopt;
    }
    void writeClipboard(const QString&) override {}
    std::optional<QString> readClipboard() override { return std::nullopt; }

    void forget() { fileQuestions = folderQuestions = 0; }
};

// Made before the app's scope, which takes it.
struct Pickers {
    std::shared_ptr<CancellingPicker> picker = std::make_shared<CancellingPicker>();
};

QString where(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// Where the run's output goes is no input: its folder row, and a save that asks for a folder.
bool choosesOutput(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const OutputLocationRow*>(w)) {
            return true;
        }
    }
    return nameHasAny(widget, {"output", "save"});
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString spokenName(QWidget* widget)
{
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    return spoken ? spoken->text(QAccessible::Name).trimmed() : QString();
}

class FileInputsKeys : public Pickers, public ToolCatalogues, public ::testing::WithParamInterface<Language> {
protected:
    FileInputsKeys()
        : ToolCatalogues({filePickerProvider.overrideWithValue(std::shared_ptr<FilePicker>(picker)),
                          textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(picker))},
                         GetParam())
    {
    }

    // The tool page a way opens, fresh; none for a way to another catalogue (walked there).
    QWidget* openToolPage(const ToolWay& way)
    {
        QWidget* tool = openTool(way);
        return toolName(tool).isEmpty() ? nullptr : tool;
    }
    bool askedForInput(const QWidget* asking) const
    {
        return picker->fileQuestions > 0 || (picker->folderQuestions > 0 && !choosesOutput(asking));
    }
    // What a press of `key` on the focused widget asked: one question for the input, and no more.
    int questionsOnKey(Qt::Key key)
    {
        picker->forget();
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            return 0;
        }
        QTest::keyClick(focused, key);
        settle();
        closeOpenDialogs();
        return picker->fileQuestions + picker->folderQuestions;
    }

    // The file inputs of the fresh page a way opens: each pressable tapped in turn, the page
    // opened afresh after a tap that asked for nothing (it may have changed the page), and the
    // ones that asked taken from one more fresh page. Innermost first: an input holding another
    // is left out, its keyboard way is the one it holds.
    QList<QPointer<QWidget>> fileInputs(const ToolWay& way, QPointer<QWidget>& tool)
    {
        QList<int> asking;
        tool = openToolPage(way);
        const int count = tool ? int(shownOf(tool, isPressable).size()) : 0;
        for (int index = 0; index < count && tool; ++index) {
            const QList<QWidget*> pressable = shownOf(tool, isPressable);
            if (index >= pressable.size()) {
                break;
            }
            QPointer<QWidget> target = pressable.at(index);
            picker->forget();
            tap(target);
            settle();
            closeOpenDialogs();
            if (target && askedForInput(target)) {
                asking.append(index);
            } else {
                tool = openToolPage(way);
            }
        }
        tool = openToolPage(way);
        QList<QPointer<QWidget>> found;
        const QList<QWidget*> pressable = tool ? shownOf(tool, isPressable) : QList<QWidget*>();
        for (const int index : asking) {
            if (index < pressable.size()) {
                found.append(pressable.at(index));
            }
        }
        QList<QPointer<QWidget>> innermost;
        for (const QPointer<QWidget>& input : found) {
            const bool holdsOne = std::any_of(found.begin(), found.end(), [&input](const QPointer<QWidget>& other) {
                return other && input && other != input && input->isAncestorOf(other);
            });
            if (input && !holdsOne && !innermost.contains(input)) {
                innermost.append(input);
            }
        }
        return innermost;
    }

    // The Tab stops from the page's back button on, up to `input` (included) or until Tab leaves
    // the page. A text area keeps Tab for itself; the walk leaves it as from its parent.
    QList<QWidget*> tabsTo(QWidget* tool, QWidget* input)
    {
        QList<QWidget*> stops;
        const QList<QWidget*> backs = shownOf(tool, isBack);
        if (backs.isEmpty()) {
            return stops;
        }
        QApplication::setActiveWindow(tool->window());
        backs.first()->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 120; ++step) {
            QWidget* from = QApplication::focusWidget();
            if (from == nullptr) {
                break;
            }
            QTest::keyClick(from, Qt::Key_Tab);
            if (QApplication::focusWidget() == from && from->parentWidget()) {
                QTest::keyClick(from->parentWidget(), Qt::Key_Tab);
            }
            QWidget* to = QApplication::focusWidget();
            if (to == nullptr || to == from || !tool->isAncestorOf(to)) {
                break;
            }
            stops.append(to);
            if (to == input) {
                break;
            }
        }
        return stops;
    }

    // What is wrong with `input` for the keyboard; empty when nothing.
    QStringList faultsOf(QWidget* tool, QWidget* input)
    {
        QStringList faults;
        if (!(input->focusPolicy() & Qt::TabFocus)) {
            faults << QStringLiteral("no Tab stop");
        }
        if (spokenName(input).isEmpty()) {
            faults << QStringLiteral("no accessible name");
        }
        const QList<QWidget*> stops = tabsTo(tool, input);
        if (!stops.contains(input)) {
            faults << QStringLiteral("not reached by Tab from the back button");
            return faults;
        }
        const QRect at = onScreen(input);
        for (QWidget* before : stops) {
            const QRect other = onScreen(before);
            if (before != input && !before->isAncestorOf(input) && other.bottom() > at.top() && other.right() > at.left()) {
                faults << QStringLiteral("reached after %1, which stands right of or below it").arg(where(before));
                break;
            }
        }
        for (const auto& [key, name] : {std::pair{Qt::Key_Space, "Space"}, std::pair{Qt::Key_Return, "Return"},
                                        std::pair{Qt::Key_Enter, "Enter"}}) {
            input->setFocus(Qt::TabFocusReason);
            if (const int asked = questionsOnKey(key); asked != 1) {
                faults << QStringLiteral("%1 asked the picker %2 times").arg(QLatin1String(name)).arg(asked);
            }
        }
        return faults;
    }
};

TEST_P(FileInputsKeys, EveryFileInputOfEveryToolPageIsANamedTabStopInReadingOrderThatSpaceAndEnterOpen)
{
    CloseWhatOpens closing;
    QStringList faults;
    QSet<QString> pages;
    int inputs = 0;
    for (const ToolWay& way : toolWays()) {
        QPointer<QWidget> tool;
        const QList<QPointer<QWidget>> found = fileInputs(way, tool);
        if (!tool) {
            continue;
        }
        const QString page = where(tool) + QStringLiteral(" (") + way.location + QStringLiteral(" card ")
            + QString::number(way.card) + QLatin1Char(')');
        pages.insert(where(tool));
        const bool takesFiles = !shownOf(tool, [](QWidget* w) { return qobject_cast<FileDropTarget*>(w) && w->acceptDrops(); }).isEmpty();
        if (found.isEmpty() && takesFiles) {
            faults << page + QStringLiteral(": takes drops but nothing on it picks a file");
        }
        for (const QPointer<QWidget>& input : found) {
            if (!input || !tool) {
                continue;
            }
            ++inputs;
            for (const QString& fault : faultsOf(tool, input)) {
                faults << page + QStringLiteral(" › ") + where(input) + QStringLiteral(": ") + fault;
            }
        }
    }
    EXPECT_GT(pages.size(), 40) << "the catalogues' tool pages";
    EXPECT_GT(inputs, 60) << "file inputs found";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    RecordProperty("tool_pages", int(pages.size()));
    RecordProperty("file_inputs", inputs);
}

// The page the walk found the fault on, beside the one it was right on: the drop zone of PDF
// extraction is, like that of PDF splitting, the first stop after the back button, named by its
// own title, and Space opens its picker.
TEST_P(FileInputsKeys, ThePdfSplitAndExtractDropZonesAreTheFirstStopAfterTheBackButton)
{
    const struct {
        const char* page;
        const char* key;
    } cases[] = {{"PDFSplitPage", "document_tools.select_pdf_to_split"},
                 {"PDFExtractPage", "document_tools.select_pdf_to_extract"}};
    const QList<ToolWay> ways = toolWays();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.page);
        QWidget* tool = nullptr;
        for (const ToolWay& way : ways) {
            tool = way.location == QLatin1String("/document-tools") ? openToolPage(way) : nullptr;
            if (tool && where(tool).contains(QLatin1String(one.page))) {
                break;
            }
            tool = nullptr;
        }
        ASSERT_NE(tool, nullptr);
        const QList<QWidget*> stops = tabsTo(tool, nullptr);
        ASSERT_FALSE(stops.isEmpty());
        QWidget* zone = stops.first();
        EXPECT_EQ(QString::fromLatin1(zone->metaObject()->className()), QStringLiteral("tolvane::ToolFileInput"));
        const QString title = tolvane::tr(QString::fromLatin1(one.key), QString());
        EXPECT_FALSE(title.isEmpty());
        EXPECT_EQ(spokenName(zone), title);
        zone->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(questionsOnKey(Qt::Key_Space), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeLanguages, FileInputsKeys,
                         ::testing::Values(Language::LANGUAGE_ZH_CN, Language::LANGUAGE_ZH_TW, Language::LANGUAGE_EN_US),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::LANGUAGE_ZH_CN   ? std::string("zh_CN")
                                    : info.param == Language::LANGUAGE_ZH_TW ? std::string("zh_TW")
                                                                             : std::string("en_US");
                         });

}  // namespace
}  // namespace tolvane::test
