// The markdown editor as a user drives it with a large document: the real page under a theme
// host, the document opened from a file, twenty keys typed at its end, the preview awaited, the
// theme switched to dark and back. A 1 ms timer on the UI thread notes the longest time between
// two of its turns, which is the longest stall a user would feel. For 1, 4 and 8 MB of markdown
// and for the largest file the editor opens, it prints that stall while the file goes into the
// editor and over the rest, and the reference measured in
// the same run: the UI thread setting the whole document's HTML into the view, which is what the
// preview cost at every pause in typing and every theme change when it was made there.
// The "pictures" row opens a document of kPictureReferences references to one 1000 × 1000 PNG,
// each with a query of its own, and prints the longest stall over opening, typing and the theme
// switches, and the process's peak memory by then; its reference is a plain text view taking the
// same document's HTML, which reads and decodes every picture on the UI thread.
//
//   markdown_preview_bench [sizes in MB, "max" for the largest, "pictures"]   (default: 1 4 8 max pictures)

#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/services/markdown_html.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace tolvane;

namespace {

constexpr int kKeys = 20;
constexpr int kKeyGapMs = 40;
constexpr int kQuietMs = 500;
constexpr int kTimeoutMs = 600000;
constexpr int kPictureReferences = 400;
constexpr int kPictureSide = 1000;

// Opens the file it is given; saves nowhere.
class BenchIo : public TextToolIo {
public:
    QString path;
    QCoro::Task<std::optional<QString>> pickOpenFile(QString, QStringList, QPointer<QWidget>) override
    {
        std::optional<QString> chosen = path;
        co_return chosen;
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString, QStringList, QPointer<QWidget>) override
    {
        co_return std::nullopt;
    }
    void writeClipboard(const QString&) override {}
    std::optional<QString> readClipboard() override { return std::nullopt; }
};

// The longest time between two turns of the event loop while it runs.
class StallWatch {
public:
    StallWatch()
    {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.restart());
        });
    }
    void start()
    {
        longest_ = 0;
        since_.start();
        tick_.start();
    }
    qint64 stop()
    {
        longest_ = std::max(longest_, since_.elapsed());
        tick_.stop();
        return longest_;
    }

private:
    QTimer tick_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// Runs the loop until `done` holds and then nothing has changed `settled` for kQuietMs.
bool runUntilSettled(const std::function<bool()>& done, const std::function<int()>& settled)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    int last = settled();
    while (total.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const int now = settled();
        if (now != last || !done()) {
            last = now;
            quiet.restart();
        } else if (quiet.elapsed() >= kQuietMs) {
            return true;
        }
    }
    return false;
}

// Prose, lists, code, a table and quotes, repeated to `bytes` of UTF-8.
QByteArray markdownOf(qint64 bytes)
{
    const QByteArray unit =
        "## Section\n\nA paragraph of prose with *emphasis*, `code` and a [link](https://example.org), long enough "
        "to wrap across the preview like the text of a real document does.\n\n- first item\n- second item\n"
        "- [x] a task\n\n```cpp\nint main() { return 0; }\n```\n\n| Name | Value |\n|------|-------|\n| a | 1 |\n\n"
        "> A quoted line.\n\n";
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes) {
        text += unit;
    }
    return text;
}

struct Figures {
    qint64 openMs = 0;
    qint64 restMs = 0;
    qint64 referenceMs = 0;
    qint64 peakMb = 0;
    bool ok = true;
};

// The most memory the process has held, from the kernel's count; 0 where it is not told.
qint64 peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
        }
    }
    return 0;
}

// The page driven over the file at `path`: opened, typed into at its end, previewed and switched
// between themes; then `reference` is timed as its own stall.
Figures measure(const QString& path, qint64 length, const std::function<void(QTextBrowser&)>& reference)
{
    Figures figures;
    BenchIo* io = nullptr;
    auto shared = std::shared_ptr<TextToolIo>(io = new BenchIo);
    io->path = path;

    AppFeedbackNotifier feedback;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* root = new QWidget(&window);
    auto* host = new ThemeHost(root, light);
    (new QVBoxLayout(&window))->addWidget(root);
    auto* page = new MarkdownEditorPage(feedback, shared, [] {});
    (new QVBoxLayout(root))->addWidget(page);
    window.resize(1280, 860);
    window.show();
    auto* editor = page->findChild<QPlainTextEdit*>(QStringLiteral("md_editor_input"));
    auto* preview = page->findChild<QTextBrowser*>(QStringLiteral("md_editor_preview"));
    const auto previewShape = [preview] { return preview->verticalScrollBar()->maximum(); };
    // Settled once its pictures are in too: they land after the document is shown.
    const auto previewDone = [page] { return !page->previewPending() && !page->picturesPending(); };
    figures.ok = runUntilSettled(previewDone, previewShape);

    StallWatch watch;
    watch.start();
    page->openFile();
    figures.ok = runUntilSettled([&] { return page->currentFilePath().has_value() && !page->isLoading(); }, [] { return 0; }) &&
                 figures.ok;
    figures.openMs = watch.stop();

    watch.start();
    figures.ok = runUntilSettled(previewDone, previewShape) && figures.ok;
    editor->moveCursor(QTextCursor::End);
    for (int key = 0; key < kKeys; ++key) {
        QTest::keyClick(editor, Qt::Key_X);
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < kKeyGapMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    figures.ok = runUntilSettled(previewDone, previewShape) && figures.ok;
    for (const ThemeData* theme : {&dark, &light}) {
        host->setTheme(*theme);
        figures.ok = runUntilSettled(previewDone, previewShape) && figures.ok;
    }
    figures.restMs = watch.stop();
    figures.peakMb = peakMemoryMb();
    figures.ok = figures.ok && page->text().size() == length + kKeys;

    QTextBrowser view;
    view.resize(preview->size());
    view.show();
    watch.start();
    reference(view);
    figures.referenceMs = watch.stop();
    return figures;
}

// A document of `bytes` of prose; its reference is the whole document's HTML set into a view by
// the UI thread.
Figures measureProse(qint64 bytes, const QTemporaryDir& scratch)
{
    const QByteArray markdown = markdownOf(bytes);
    const QString path = scratch.filePath(QStringLiteral("bench.md"));
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(markdown) == markdown.size();
    file.close();
    const QString html = markdownToHtml(QString::fromUtf8(markdown));
    // The stall watch does not turn while the view takes the HTML: the setting is the stall.
    Figures figures = measure(path, markdown.size(), [&html](QTextBrowser& view) { view.document()->setHtml(html); });
    figures.ok = figures.ok && written;
    return figures;
}

// kPictureReferences references to one picture, each with its own query, a paragraph each; the
// reference is a plain view taking the same HTML and laying it out, reading every picture.
Figures measurePictures(const QTemporaryDir& scratch)
{
    const QString picturePath = scratch.filePath(QStringLiteral("picture.png"));
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
    for (int y = 0; y < kPictureSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kPictureSide; ++x) {
            line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
        }
    }
    bool written = picture.save(picturePath);
    QByteArray markdown;
    for (int i = 1; i <= kPictureReferences; ++i) {
        markdown += "![](" + picturePath.toUtf8() + "?" + QByteArray::number(i) + ")\n\n";
    }
    const QString path = scratch.filePath(QStringLiteral("pictures.md"));
    QFile file(path);
    written = file.open(QIODevice::WriteOnly) && file.write(markdown) == markdown.size() && written;
    file.close();
    const QString html = markdownToHtml(QString::fromUtf8(markdown));
    Figures figures = measure(path, markdown.size(), [&html](QTextBrowser& view) {
        view.setHtml(html);
        runUntilSettled([] { return true; }, [&view] { return view.verticalScrollBar()->maximum(); });
    });
    figures.ok = figures.ok && written;
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty()) {
        sizes = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("max"),
                 QStringLiteral("pictures")};
    }
    QTemporaryDir scratch;
    std::printf("preview bound %d characters\n", MarkdownEditorPage::kPreviewMaxCharacters);
    for (const QString& size : sizes) {
        if (size == QLatin1String("pictures")) {
            const Figures f = measurePictures(scratch);
            std::printf("%d pictures  open: longest stall %6lld ms  type/preview/theme: longest stall %5lld ms  "
                        "peak %lld MB  reference (plain view, UI-thread decoding) %6lld ms  stall / reference: %.3f%s\n",
                        kPictureReferences, static_cast<long long>(f.openMs), static_cast<long long>(f.restMs),
                        static_cast<long long>(f.peakMb), static_cast<long long>(f.referenceMs),
                        double(std::max(f.openMs, f.restMs)) / double(std::max<qint64>(f.referenceMs, 1)),
                        f.ok ? "" : "  (did not settle)");
            std::fflush(stdout);
            continue;
        }
        const qint64 bytes = size == QLatin1String("max") ? kMaxTextToolFileBytes : size.toLongLong() * 1024 * 1024;
        const Figures f = measureProse(bytes, scratch);
        std::printf("%9lld bytes  open: longest stall %6lld ms  type/preview/theme: longest stall %5lld ms  "
                    "reference (UI-thread setHtml) %6lld ms  stall / reference: %.3f%s\n",
                    static_cast<long long>(bytes), static_cast<long long>(f.openMs), static_cast<long long>(f.restMs),
                    static_cast<long long>(f.referenceMs), double(f.restMs) / double(std::max<qint64>(f.referenceMs, 1)),
                    f.ok ? "" : "  (did not settle)");
        std::fflush(stdout);
    }
    return 0;
}
