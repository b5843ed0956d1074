// Every tool page the router leads to, its work started and the page left in the same turn: the
// work's coroutines resume after the page has gone and must not touch it. The tools are found as a
// user finds them, on the catalogue of each tool route. On a fresh page each time, one thing a user
// can do to it is done: a press of any of its buttons, cards or pointing rows (its file and folder
// pickers among them, answered with sample files and a folder of them), a drop of files or of a
// folder on any of its drop targets, or, with every input given, again a press of any of them; the
// page is left by its back button in the same turn and is deleted before the loop turns, so before
// any worker's value or answer of the node agent reaches the work. The node agent is the fake one,
// as a process, reached through the app's own connector. The blocks freed from the leave on stay
// scribbled until the work has ended, so a resumed run that reads its gone page fails here in any
// build, as it does under the sanitizers.

#include "routed_app.h"

#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "core/platform/file_picker/file_picker.h"

#include "core/connection/health/health_service_client.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/call_state.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "core/update/component_paths.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/navigation/catalogue_tool_stack_page.h"
#include "core/widgets/tool_page/file_drop_target.h"

#include "testing/coro/wait_for_task.h"
#include "testing/freed_memory/scribbled_frees.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane::test {
namespace {

// The fake node agent as the app meets it: its process serving under a home of the test, its
// management command where the installed node agent would be, and the app's connector connected.
struct AgentConnection {
    AgentConnection()
    {
        qputenv("BRIVANTA_HOME", home.path().toUtf8());
        // The walk abandons a run on every tool page: the fake writes stand-in media for them
        // rather than converting for real, which went on taking the machine after the pages left
        // and held the next pages' calls past the wait.
        qputenv("FAKE_NODE_AGENT_MEDIA", "stand-in");
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
        const QString installed = ComponentPaths::current().nodeAgentPath();
        QDir().mkpath(QFileInfo(installed).absolutePath());
        linked = QFile::link(FakeNodeAgentProcess::executablePath(), installed);
        started = agent.start();
        if (started) {
            tolvane::testing::waitForTask(NodeAgentConnector::instance().initialize());
        }
    }
    ~AgentConnection()
    {
        agent.stop();
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
        qunsetenv("FAKE_NODE_AGENT_MEDIA");
    }

    QTemporaryDir home;
    FakeNodeAgentProcess agent{home.path()};
    bool linked = false;
    bool started = false;
};

// The kinds of file the sample folder holds, one of each: what the tools take between them.
const char* const kSampleKinds[] = {"png", "jpg", "bmp", "webp", "gif", "pdf", "docx", "txt", "md", "srt", "csv",
                                    "mp4", "mov", "mkv", "mp3", "wav", "flac", "svg", "heic", "ico"};

// Answers every file question with a small file of the first type asked for (two when several
// may be chosen, since some tools need two), every folder question with a folder holding one
// sample of each kind (and a folder of more below it), which is where outputs go too.
class SampleInputs final : public FilePicker, public TextToolIo {
public:
    SampleInputs()
    {
        QDir(folder.path()).mkpath(QStringLiteral("out/more"));
        for (const char* kind : kSampleKinds) {
            write(QDir(output()).filePath(QStringLiteral("sample.") + QLatin1String(kind)), QLatin1String(kind));
            samples.append(QDir(output()).filePath(QStringLiteral("sample.") + QLatin1String(kind)));
        }
        write(QDir(output()).filePath(QStringLiteral("more/below.png")), QStringLiteral("png"));
    }

    // The folder of samples, and the samples in it, as a drop brings them.
    QString sampleFolder() const { return output(); }
    QStringList samples;

    QCoro::Task<QStringList> pickFiles(QStringList extensions, bool multiple, QWidget*) override
    {
        const QString extension = extensions.isEmpty() ? QStringLiteral("png") : extensions.first();
        QStringList files{sample(QStringLiteral("first"), extension)};
        if (multiple) {
            files.append(sample(QStringLiteral("second"), extension));
        }
        co_return files;
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override
    {
        co_return output();
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggestedName, QStringList extensions,
                                                     std::optional<QString>, QWidget*) override
    {
        co_return savePath(suggestedName, extensions);
    }
    QCoro::Task<std::optional<QString>> pickOpenFile(QString, QStringList extensions, QPointer<QWidget>) override
    {
        co_return sample(QStringLiteral("first"), extensions.isEmpty() ? QStringLiteral("txt") : extensions.first());
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggestedName, QStringList extensions,
                                                     QPointer<QWidget>) override
    {
        co_return savePath(suggestedName, extensions);
    }
    void writeClipboard(const QString&) override {}
    std::optional<QString> readClipboard() override { return QStringLiteral("剪贴板里的一行字"); }

private:
    QString output() const { return QDir(folder.path()).filePath(QStringLiteral("out")); }
    QString savePath(QString name, const QStringList& extensions) const
    {
        if (name.isEmpty()) {
            name = QStringLiteral("saved.") + (extensions.isEmpty() ? QStringLiteral("txt") : extensions.first());
        }
        return QDir(output()).filePath(QFileInfo(name).fileName());
    }
    QString sample(const QString& stem, QString extension) const
    {
        extension = extension.toLower().remove(QLatin1Char('.')).remove(QLatin1Char('*'));
        const QString path = QDir(folder.path()).filePath(stem + QLatin1Char('.') + extension);
        if (!QFile::exists(path)) {
            write(path, extension);
        }
        return path;
    }
    static void write(const QString& path, const QString& extension)
    {
        static const QSet<QString> images{"png", "jpg", "jpeg", "bmp", "webp", "tif", "tiff", "ico", "ppm"};
        static const QSet<QString> texts{"txt", "md", "markdown", "csv", "json", "xml", "html", "htm", "log",
                                         "srt", "vtt", "ass", "yaml", "yml", "ini", "tsv"};
        if (images.contains(extension)) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(QColor(0x30, 0x90, 0xd0));
            picture.save(path);
        } else if (extension == QLatin1String("pdf")) {
            writeSamplePdf(path, 3);
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                if (extension == QLatin1String("srt")) {
                    file.write("1\n00:00:01,000 --> 00:00:02,000\n你好\n\n");
                } else if (texts.contains(extension)) {
                    file.write("第一行\nsecond line\n第三行\n");
                } else {
                    file.write(QByteArray(4096, '\x5a'));
                }
            }
        }
    }

    QTemporaryDir folder;
};

bool nameHasAny(const QWidget* widget, std::initializer_list<const char*> words)
{
    const QString name = widget->objectName().toLower();
    return std::any_of(words.begin(), words.end(), [&name](const char* word) { return name.contains(QLatin1String(word)); });
}

bool isTappable(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const TappableCard*>(widget)
        || qobject_cast<const FileDropTarget*>(widget);
}

// How the walk leaves a page.
bool isBack(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && widget->objectName().contains(QStringLiteral("back"));
}

// What a user can press on a page, as the navigating walk finds it: its buttons, the cards and rows
// that say so with the pointing hand, and its file inputs; the back buttons are the walk's leave.
bool isPressable(const QWidget* widget)
{
    const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
    return (isTappable(widget) || pointing) && !isBack(widget);
}

// A place on a page that takes dropped files: the outermost of those nested in one another.
bool takesDrops(const QWidget* widget)
{
    if (!widget->acceptDrops()) {
        return false;
    }
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (above->acceptDrops()) {
            return false;
        }
    }
    return true;
}

// Links dropped on `target` as the file manager drops them: the drag enters, moves and is dropped.
void dropOn(QWidget* target, const QList<QUrl>& links)
{
    QMimeData data;
    data.setUrls(links);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// What asks for the run's input: the file inputs and the buttons that pick, open or paste.
bool asksForInput(const QWidget* widget)
{
    return isTappable(widget)
        && (qobject_cast<const FileDropTarget*>(widget)
            || nameHasAny(widget, {"pick", "select", "browse", "choose", "drop_zone", "add", "open", "input", "paste",
                                   "reselect", "template"}));
}

bool isShownAndEnabled(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled();
}

QList<QWidget*> shownOf(QWidget* root, const std::function<bool(QWidget*)>& keep)
{
    QList<QWidget*> found;
    if (root == nullptr) {
        return found;
    }
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (isShownAndEnabled(widget) && keep(widget)) {
            found.append(widget);
        }
    }
    return found;
}

// How a tool page is reached: the card tapped on a catalogue route.
struct ToolWay {
    QString location;
    int card = 0;
};

// Made before the app's scope, which takes them.
struct ToolInputs {
    std::shared_ptr<SampleInputs> inputs = std::make_shared<SampleInputs>();
};

class ToolRunsLeft : public AgentConnection, public ToolInputs, public RoutedApp {
protected:
    ToolRunsLeft()
        : RoutedApp({filePickerProvider.overrideWithValue(std::shared_ptr<FilePicker>(inputs)),
                     textToolIoProvider.overrideWithValue(std::shared_ptr<TextToolIo>(inputs))})
    {
    }

    // What is under way: busy workers and the calls open to the node agent (the app's streams
    // among them, which stay open), each call held so that one opened later is told from it.
    struct Work {
        int workers = 0;
        std::vector<std::weak_ptr<LiveCall>> calls;

        bool holds(const std::shared_ptr<LiveCall>& call) const
        {
            // By the call's own record: an ended call's address may be taken by a new one, its
            // record not while it is held here.
            return std::any_of(calls.begin(), calls.end(), [&call](const std::weak_ptr<LiveCall>& held) {
                return !held.owner_before(call) && !call.owner_before(held);
            });
        }
        // The methods of the calls open in `now` that were not open here, leaving out the app's
        // own background calls.
        QStringList openedSince(const Work& now) const
        {
            QStringList methods;
            for (const std::weak_ptr<LiveCall>& weak : now.calls) {
                const std::shared_ptr<LiveCall> call = weak.lock();
                if (!call || holds(call)) {
                    continue;
                }
                const auto* state = dynamic_cast<const CallState*>(call.get());
                const QString method = state ? QString::fromStdString(state->info().method) : QStringLiteral("?");
                if (!isAppsOwnCall(method)) {
                    methods.append(method);
                }
            }
            return methods;
        }
    };
    // The calls the app makes on its own whatever page is shown: the support inbox refreshes its
    // badge (both roles) as the routes change, and the connector pings the node agent on its
    // heartbeat. They are no run's, and under the sanitizers one of them is in flight for long
    // stretches, so that some call of theirs is open at almost every look.
    static bool isAppsOwnCall(const QString& method)
    {
        return method.endsWith(QLatin1String("/ListSupportCases"))
            || method == QLatin1String(HealthServiceClient::kPingMethod);
    }
    static Work work()
    {
        const std::shared_ptr<GrpcChannel> channel = NodeAgentConnector::instance().currentChannel();
        Work now{.workers = QThreadPool::globalInstance()->activeThreadCount()};
        if (channel) {
            for (const std::shared_ptr<LiveCall>& call : channel->calls().open()) {
                now.calls.push_back(call);
            }
        }
        return now;
    }
    // Runs the loop until no more workers are busy than `before` and no call opened since is
    // open; `tapped` names the tap in a failure. The limit tells a run that never ends, not a
    // pace: a file-writing run on a loaded machine (a parallel build, the sanitizers) took over
    // 20 s once.
    void settleBackTo(const Work& before, const QString& tapped)
    {
        const bool ended = pumpUntil(
            [&before] {
                const Work now = work();
                return now.workers <= before.workers && before.openedSince(now).isEmpty();
            },
            std::chrono::seconds(120));
        const Work left = work();
        EXPECT_TRUE(ended) << "a run did not end after " << tapped.toStdString() << ": busy workers "
                           << before.workers << " → " << left.workers << ", calls still open: "
                           << before.openedSince(left).join(QStringLiteral(", ")).toStdString();
        settle();
    }
    static QString pressedOn(const QString& tool, const QWidget* button)
    {
        return tool + QStringLiteral(" › ") + QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ')
            + button->objectName();
    }

    CatalogueToolStackPage* catalogue() const
    {
        QWidget* page = shownPage();
        if (auto* stack = qobject_cast<CatalogueToolStackPage*>(page)) {
            return stack;
        }
        return page ? page->findChild<CatalogueToolStackPage*>() : nullptr;
    }
    // Opens the tool a way leads to, fresh; null when nothing opened.
    QWidget* openTool(const ToolWay& way)
    {
        router().go(way.location);
        settle();
        CatalogueToolStackPage* tools = catalogue();
        if (tools == nullptr) {
            return nullptr;
        }
        const QList<QWidget*> cards = shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); });
        if (way.card >= cards.size()) {
            return nullptr;
        }
        const QString before = router().location();
        tap(cards.at(way.card));
        settle();
        closeOpenDialogs();
        if (router().location() != before) {
            return shownPage();
        }
        return tools->depth() > 1 ? tools->topPage() : nullptr;
    }
    // Types into the empty fields and taps what asks for files or folders, so the run has input.
    void giveInputs(QWidget* tool)
    {
        // The texts a run works on (lines to encode, text to count), typed where a field is empty.
        QList<QPointer<QWidget>> fields;
        for (QWidget* field : shownOf(tool, [](QWidget* w) {
                 if (auto* line = qobject_cast<QLineEdit*>(w)) {
                     return !line->isReadOnly() && line->text().isEmpty();
                 }
                 auto* text = qobject_cast<QPlainTextEdit*>(w);
                 return text && !text->isReadOnly() && text->toPlainText().isEmpty();
             })) {
            fields.append(field);
        }
        for (const QPointer<QWidget>& field : fields) {
            if (field && isShownAndEnabled(field)) {
                QTest::keyClicks(field, QStringLiteral("https://tolvane.test/a1"));
            }
        }
        settle();
        QList<QPointer<QWidget>> taps;
        for (QWidget* widget : shownOf(tool, asksForInput)) {
            taps.append(widget);
        }
        for (const QPointer<QWidget>& widget : taps) {
            if (widget.isNull() || !isShownAndEnabled(widget)) {
                continue;
            }
            const Work before = work();
            const QString tapped = pressedOn(router().location(), widget);
            tap(widget);
            closeOpenDialogs();
            settleBackTo(before, tapped);
        }
    }
    // One thing done to a fresh page: the press of its pressable at an index, before or after its
    // inputs were given, or a drop of the samples or of their folder on its drop target at one.
    enum class Act { press, dropFiles, dropFolder, pressWithInputs };
    struct Walked {
        int tools = 0;
        QMap<Act, int> done;
        QStringList notLeft;  // tools with nothing to do of the kinds walked
    };

    // Every tool of the tool routes' catalogues, each card a way to one, walked once: every act of
    // `kinds` it offers done on a fresh page, which is left in the same turn.
    Walked walk(const QList<Act>& kinds)
    {
        Walked walked;
        EXPECT_TRUE(linked && started) << "the fake node agent did not start";
        EXPECT_TRUE(NodeAgentConnector::instance().isChannelAvailable()) << "the connector did not connect";
        QList<ToolWay> ways;
        for (const char* route : {"/image-tools", "/document-tools", "/video-tools", "/convert"}) {
            router().go(QString::fromLatin1(route));
            settle();
            CatalogueToolStackPage* tools = catalogue();
            EXPECT_NE(tools, nullptr) << route;
            const int cards = tools ? int(shownOf(tools->topPage(), [](QWidget* w) { return qobject_cast<TappableCard*>(w); }).size()) : 0;
            EXPECT_GT(cards, 0) << route;
            for (int card = 0; card < cards; ++card) {
                ways.append({QString::fromLatin1(route), card});
            }
        }
        QSet<QString> seenTools;
        for (const ToolWay& way : ways) {
            QWidget* tool = openTool(way);
            // A card that leads to another catalogue (image tools' "convert") is walked there.
            if (tool == nullptr || qobject_cast<CatalogueToolStackPage*>(tool) || tool->findChild<CatalogueToolStackPage*>()) {
                continue;
            }
            const QString name = QString::fromLatin1(tool->metaObject()->className()) + QLatin1Char(' ') + tool->objectName();
            if (seenTools.contains(name)) {
                continue;
            }
            seenTools.insert(name);
            QList<std::pair<Act, int>> acts;
            for (const Act kind : kinds) {
                if (kind == Act::pressWithInputs) {
                    giveInputs(tool);
                }
                const int count = int(shownOf(tool, kind == Act::press || kind == Act::pressWithInputs ? isPressable : takesDrops).size());
                for (int index = 0; index < count; ++index) {
                    acts.append({kind, index});
                }
            }
            int pressed = 0;
            for (const auto& [act, index] : acts) {
                tool = openTool(way);
                if (tool == nullptr) {
                    break;
                }
                if (doAndLeave(tool, name, act, index)) {
                    ++pressed;
                    ++walked.done[act];
                }
            }
            if (pressed == 0) {
                walked.notLeft.append(name);
            }
        }
        walked.tools = int(seenTools.size());
        return walked;
    }

    // Does `act` to the fresh tool page and leaves it in the same turn; false when the page no
    // longer offers what the act needs.
    bool doAndLeave(QWidget* tool, const QString& name, Act act, int index)
    {
        if (act == Act::pressWithInputs) {
            giveInputs(tool);
        }
        const bool drops = act == Act::dropFiles || act == Act::dropFolder;
        const QList<QWidget*> targets = shownOf(tool, drops ? takesDrops : isPressable);
        if (index >= targets.size()) {
            leave(tool);
            settle();
            return false;
        }
        QPointer<QWidget> page(tool);
        const Work before = work();
        const QString done = pressedOn(name, targets.at(index))
            + (act == Act::dropFiles ? QStringLiteral(" (files dropped)") : act == Act::dropFolder ? QStringLiteral(" (folder dropped)") : QString());
        if (drops) {
            dropOn(targets.at(index), act == Act::dropFiles ? sampleLinks() : QList<QUrl>{QUrl::fromLocalFile(inputs->sampleFolder())});
        } else {
            tap(targets.at(index));
        }
        closeOpenDialogs();
        // From the leave until the work has ended, freed blocks stay scribbled: a resumed run that
        // reads its gone page fails here in any build.
        tolvane::test::ScribbledFrees scribbled;
        if (page) {
            leave(page);
        }
        // The page goes before the loop turns, so before a worker's value or the node agent's
        // answer can reach the work: both arrive as posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << done.toStdString() << ": the page left is still there";
        closeOpenDialogs();
        settleBackTo(before, done);
        return true;
    }
    QList<QUrl> sampleLinks() const
    {
        QList<QUrl> links;
        for (const QString& sample : inputs->samples) {
            links.append(QUrl::fromLocalFile(sample));
        }
        return links;
    }

    // Leaves the tool page the way a user does: by its back button, else the router's back.
    void leave(QWidget* tool)
    {
        for (QWidget* back : shownOf(tool, isBack)) {
            tap(back);
            return;
        }
        if (CatalogueToolStackPage* tools = catalogue(); tools && tools->depth() > 1) {
            tools->pop();
        } else if (router().canPop()) {
            router().pop();
        } else {
            router().go(QStringLiteral("/"));
        }
    }
};

TEST_F(ToolRunsLeft, WorkStartedOnAFreshPageByAnyPressOrDropEndsWithoutTouchingIt)
{
    const Walked walked = walk({Act::press, Act::dropFiles, Act::dropFolder});
    EXPECT_GT(walked.tools, 40) << "the catalogues' tools";
    EXPECT_EQ(walked.notLeft.join(QStringLiteral(", ")).toStdString(), "") << "tools with nothing to press";
    EXPECT_GT(walked.done.value(Act::dropFolder), 40) << "folders dropped";
    RecordProperty("tool_pages", walked.tools);
    RecordProperty("presses", walked.done.value(Act::press));
    RecordProperty("drops", walked.done.value(Act::dropFiles) + walked.done.value(Act::dropFolder));
}

TEST_F(ToolRunsLeft, WorkStartedByAnyPressWithEveryInputGivenEndsWithoutTouchingThePage)
{
    const Walked walked = walk({Act::pressWithInputs});
    EXPECT_GT(walked.tools, 40) << "the catalogues' tools";
    EXPECT_EQ(walked.notLeft.join(QStringLiteral(", ")).toStdString(), "") << "tools with nothing to press";
    RecordProperty("tool_pages", walked.tools);
    RecordProperty("presses_with_inputs", walked.done.value(Act::pressWithInputs));
}

}  // namespace
}  // namespace tolvane::test
