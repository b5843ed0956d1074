#include "features/document_tools/text/services/script_converter.h"

#include "core/log/tagged_logger.h"

#include <opencc.h>

#include <QByteArray>

#include <mutex>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ChineseScript"));
    return log;
}

// One OpenCC converter per direction, opened on first use and kept for the process. Loading the
// phrase dictionaries takes tens of milliseconds, and the page converts on every edit.
class OpenccConverter {
public:
    explicit OpenccConverter(const char* config) : handle_(opencc_open(config))
    {
        if (handle_ == reinterpret_cast<opencc_t>(-1)) {
            handle_ = nullptr;
            logger().w(QStringLiteral("OpenCC could not open %1: %2")
                           .arg(QString::fromLatin1(config), QString::fromUtf8(opencc_error())));
        }
    }
    ~OpenccConverter()
    {
        if (handle_ != nullptr) {
            opencc_close(handle_);
        }
    }
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    QString convert(const QString& text) const
    {
        if (handle_ == nullptr || text.isEmpty()) {
            return text;
        }
        const QByteArray input = text.toUtf8();
        // The library keeps no promise about concurrent use of one converter.
        const std::lock_guard lock(mutex_);
        char* output = opencc_convert_utf8(handle_, input.constData(), std::size_t(input.size()));
        if (output == nullptr) {
            logger().w(QStringLiteral("OpenCC could not convert: %1").arg(QString::fromUtf8(opencc_error())));
            return text;
        }
        QString converted = QString::fromUtf8(output);
        opencc_convert_utf8_free(output);
        return converted;
    }

private:
    opencc_t handle_;
    mutable std::mutex mutex_;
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
