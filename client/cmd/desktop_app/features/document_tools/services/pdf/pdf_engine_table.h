#pragma once

// What the PDF engine module (libtolvane_pdf_engine.so: qpdf for the page structure, Qt PDF for
// drawing pages) hands App: one table of functions behind one C entry. qpdf, the TLS and crypto
// libraries it pulls in and Qt PDF cost every start their mappings and relocations, so App loads
// the module when a PDF is first opened (pdf_engine_loader.cpp). Every function catches the
// libraries' failures and reports them in `error`; documents and renderers are handles that only
// the module reads.

#include "features/document_tools/services/pdf/qpdf_document.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <utility>
#include <vector>

namespace tolvane {

// One merge source as the module sees it: a document handle and the 0-based pages taken from it.
using PdfHandleSelection = std::pair<const void*, std::vector<int>>;

// Why qpdf would not open a document: bytes it cannot read as a PDF, or a PDF it cannot open
// without its password.
enum class PdfOpenRefusal { none, unreadable, needsPassword };

struct PdfEngineTable {
    // Bumped whenever the table changes; App refuses a module of another version.
    int version = 0;
    // Parsed from `bytes`, which the handle keeps; null with `error` (qpdf's message, naming the
    // document `name`) and `refusal` set when qpdf refuses them.
    void* (*openDocument)(const QByteArray& bytes, const QString& name, QString& error,
                          PdfOpenRefusal& refusal) = nullptr;
    void (*closeDocument)(void* document) = nullptr;
    // -1 with `error` set on failure.
    int (*pageCount)(const void* document, QString& error) = nullptr;
    bool (*pageGeometry)(const void* document, int index, PdfPageGeometry& geometry, QString& error) = nullptr;
    // Turns every page by `degrees` more and writes the document.
    bool (*rotateAndWrite)(void* document, int degrees, QByteArray& written, QString& error) = nullptr;
    // The pages of every selection, one after another, as a new document in `written`. Mostly
    // written straight from the selected documents; where the library copies the pages into a
    // document of their own first (an encrypted source), `keptOpen` is that document, open until
    // closeDocument, so that a caller can close a large one after the wait for the bytes has
    // ended; else null. False with `error` set on failure.
    bool (*concatenate)(const std::vector<PdfHandleSelection>& selections, QByteArray& written, void*& keptOpen,
                        QString& error) = nullptr;
    // A page renderer over an open document: Qt PDF draws a copy that qpdf writes of it, whose
    // page i is the document's page i. Null with `error` set when the copy cannot be written or
    // Qt PDF cannot open it. The renderer keeps its own copy; the document may close first.
    void* (*openRenderer)(void* document, QString& error) = nullptr;
    void (*closeRenderer)(void* renderer) = nullptr;
    // A null image when the page cannot be drawn.
    QImage (*renderPage)(void* renderer, int index, QSize size) = nullptr;
};

inline constexpr int kPdfEngineTableVersion = 6;
inline constexpr const char* kPdfEngineTableEntry = "tolvane_pdf_engine_table";

}  // namespace tolvane

extern "C" {
using TolvanePdfEngineEntry = const tolvane::PdfEngineTable* (*)();
}
