#include "features/analysis_assets/state/import_template_loader.h"

#include "core/log/tagged_logger.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QMap>
#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

namespace {

QString& templatePath()
{
    static QString path = QStringLiteral(":/assets/template/import_dictionary_template.txt");
    return path;
}

QMap<ImportFormat, QString>& templateCache()
{
    static QMap<ImportFormat, QString> cache;
    return cache;
}

std::optional<QString> readTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

QCoro::Task<QString> ImportTemplateLoader::loadTemplate(ImportFormat format)
{
    if (templateCache().contains(format))
        co_return templateCache().value(format);
    QString text;
    if (format == ImportFormat::txt) {
        QFuture<std::optional<QString>> reading = QtConcurrent::run(readTemplate, templatePath());
        const std::optional<QString> read = co_await std::move(reading);
        if (read) {
            text = *read;
        } else {
            static const TaggedLogger log(QStringLiteral("ImportTemplateLoader"));
            log.w(QStringLiteral("template load failed: ") + templatePath());
        }
    }
    templateCache().insert(format, text);
    co_return text;
}

void ImportTemplateLoader::setTemplatePathForTesting(QString path)
{
    templatePath() = std::move(path);
}

void ImportTemplateLoader::clearCacheForTesting()
{
    templateCache().clear();
}

const NotifierProviderFamily<AsyncValueNotifier<QString>, ImportFormat> importTemplateProvider{"importTemplateProvider",
    [](Ref&, const ImportFormat& format) {
        auto notifier = std::make_unique<AsyncValueNotifier<QString>>();
        notifier->load(ImportTemplateLoader::loadTemplate(format));
        return notifier;
    }};

} // namespace tolvane
