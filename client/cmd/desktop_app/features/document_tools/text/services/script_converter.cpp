#include "features/document_tools/text/services/script_converter.h"

#include "core/log/tagged_logger.h"

#include <opencc.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {

namespace {

// A text this long (UTF-8) is cut at line breaks and its pieces converted on several threads: the
// phrase look-ups take nearly all the time, and no dictionary key holds a line break, so a word
// never spans two pieces. A shorter text, like the ones typed on the page, stays one call.
constexpr qsizetype kPieceBytes = 256 * 1024;
constexpr int kMostThreads = 8;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ChineseScript"));
    return log;
}

// Byte ranges of `input` that each end after a line break (the last one at the end of the input),
// about `input.size() / count` bytes each.
std::vector<std::pair<qsizetype, qsizetype>> linePieces(const QByteArray& input, int count)
{
    std::vector<std::pair<qsizetype, qsizetype>> pieces;
    qsizetype begin = 0;
    for (int k = 1; k < count && begin < input.size(); ++k) {
        const qsizetype wanted = std::max(begin, input.size() * k / count);
        const qsizetype lineEnd = input.indexOf('\n', wanted);
        if (lineEnd < 0) {
            break;
        }
        pieces.emplace_back(begin, lineEnd + 1);
        begin = lineEnd + 1;
    }
    if (begin < input.size()) {
        pieces.emplace_back(begin, input.size());
    }
    return pieces;
}

// OpenCC converters of one configuration. One is opened on first use and kept for the process:
// loading the phrase dictionaries takes tens of milliseconds, and the page converts on every edit.
// The library keeps no promise about concurrent use of one converter, so each thread takes a
// converter of its own, the idle one or a new one; a new one is closed again after its text, since
// each holds its own copy of the dictionaries (about 5 MB) and only a long text wants several.
class OpenccConverter {
public:
    explicit OpenccConverter(const char* config) : config_(config)
    {
        if (const opencc_t first = open()) {
            idle_.push_back(first);
            available_ = true;
        }
    }
    ~OpenccConverter()
    {
        for (const opencc_t handle : idle_) {
            opencc_close(handle);
        }
    }
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    // A text OpenCC cannot convert comes back unchanged.
    QString convert(const QString& text) const
    {
        if (!available_ || text.isEmpty()) {
            return text;
        }
        const QByteArray input = text.toUtf8();
        const int hardware = std::max(1, int(std::thread::hardware_concurrency()));
        const int wanted = int(std::clamp<qsizetype>(input.size() / kPieceBytes, 1, std::min(kMostThreads, hardware)));
        const std::vector<std::pair<qsizetype, qsizetype>> pieces = linePieces(input, wanted);
        std::vector<std::optional<QByteArray>> converted(pieces.size());
        std::atomic<std::size_t> next{0};
        std::mutex failureMutex;
        std::exception_ptr failure;  // the first a thread met (memory), rethrown once all are joined
        const auto work = [&] {
            const opencc_t handle = take();
            if (handle == nullptr) {
                return;  // the other threads take its pieces
            }
            try {
                for (std::size_t k; (k = next.fetch_add(1)) < pieces.size();) {
                    converted[k] = convertPiece(handle, input.constData() + pieces[k].first, pieces[k].second - pieces[k].first);
                }
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
            give(handle);
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < pieces.size(); ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // the threads already started, and this one, take the pieces
            }
        }
        work();
        for (std::thread& thread : threads) {
            thread.join();
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        QByteArray output;
        output.reserve(input.size() + input.size() / 8);
        for (const std::optional<QByteArray>& piece : converted) {
            if (!piece) {
                return text;
            }
            output += *piece;
        }
        return QString::fromUtf8(output);
    }

private:
    opencc_t open() const
    {
        const opencc_t handle = opencc_open(config_);
        if (handle == reinterpret_cast<opencc_t>(-1)) {
            logger().w(QStringLiteral("OpenCC could not open %1: %2")
                           .arg(QString::fromLatin1(config_), QString::fromUtf8(opencc_error())));
            return nullptr;
        }
        return handle;
    }

    opencc_t take() const
    {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                const opencc_t handle = idle_.back();
                idle_.pop_back();
                return handle;
            }
        }
        return open();
    }

    void give(opencc_t handle) const
    {
        if (handle == nullptr) {
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            if (idle_.empty()) {
                idle_.push_back(handle);
                return;
            }
        }
        opencc_close(handle);
    }

    // The library stops at a NUL byte and would drop the rest of the text, so NULs are kept as
    // they are and the text between them is converted; no dictionary key holds one either.
    std::optional<QByteArray> convertPiece(opencc_t handle, const char* data, qsizetype length) const
    {
        QByteArray result;
        const char* const end = data + length;
        for (const char* run = data;;) {
            const char* const nul = static_cast<const char*>(std::memchr(run, '\0', std::size_t(end - run)));
            const char* const runEnd = nul != nullptr ? nul : end;
            if (runEnd > run) {
                char* output = opencc_convert_utf8(handle, run, std::size_t(runEnd - run));
                if (output == nullptr) {
                    logger().w(QStringLiteral("OpenCC could not convert: %1").arg(QString::fromUtf8(opencc_error())));
                    return std::nullopt;
                }
                result += output;
                opencc_convert_utf8_free(output);
            }
            if (nul == nullptr) {
                return result;
            }
            result += '\0';
            run = nul + 1;
        }
    }

    const char* config_;
    mutable std::mutex mutex_;
    mutable std::vector<opencc_t> idle_;
    bool available_ = false;  // the first converter opened
};

}  // namespace

QString convertChineseScript(const QString& text, ChineseScript target)
{
    if (target == ChineseScript::traditional) {
        static const OpenccConverter toTraditional("s2t.json");
        return toTraditional.convert(text);
    }
    static const OpenccConverter toSimplified("t2s.json");
    return toSimplified.convert(text);
}

}  // namespace tolvane
