#include "features/document_tools/text/services/markdown_html.h"

#include <QByteArray>
#include <QMutexLocker>

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstdlib>
#include <memory>

namespace tolvane {

namespace {

constexpr const char* kExtensions[] = {"table", "strikethrough", "autolink", "tasklist"};

struct ParserFree {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};
struct NodeFree {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};

}  // namespace

QString markdownToHtml(const QString& markdown)
{
    static const bool registered = [] {
        cmark_gfm_core_extensions_ensure_registered();
        return true;
    }();
    (void)registered;
    // The parser adds its extensions' special characters (the "w" of www. links, "~", "|") to a
    // table the library keeps for the whole process, and takes them out again as it finishes: a
    // second document parsed meanwhile on another thread would miss its www. links. One at a time.
    // A basic mutex has no destructor: a render still waiting on a worker while the process
    // exits finds it whole.
    Q_CONSTINIT static QBasicMutex parsing;
    const QMutexLocker locked(&parsing);
    const std::unique_ptr<cmark_parser, ParserFree> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char* name : kExtensions) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
            cmark_parser_attach_syntax_extension(parser.get(), extension);
        }
    }
    const QByteArray source = markdown.toUtf8();
    cmark_parser_feed(parser.get(), source.constData(), std::size_t(source.size()));
    const std::unique_ptr<cmark_node, NodeFree> document(cmark_parser_finish(parser.get()));
    char* rendered = cmark_render_html(document.get(), CMARK_OPT_DEFAULT, cmark_parser_get_syntax_extensions(parser.get()));
    QString html = QString::fromUtf8(rendered);
    std::free(rendered);
    // The rich-text view has no form controls: a task item's box is a check mark or an empty box.
    html.replace(QStringLiteral("<input type=\"checkbox\" checked=\"\" disabled=\"\" /> "), QStringLiteral("☑ "));
    html.replace(QStringLiteral("<input type=\"checkbox\" disabled=\"\" /> "), QStringLiteral("☐ "));
    return html;
}

}  // namespace tolvane
