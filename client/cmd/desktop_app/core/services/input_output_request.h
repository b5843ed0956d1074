#pragma once

// The node agent's file tools (documents, conversions, video) each read one input file and write
// one output file; their request messages all start from these two fields.
//
//   auto request = inputOutputRequest<doc::CompressPDFRequest>(inputFile, outputFile);
//   request.set_quality(80);

#include <QString>

namespace tolvane {

template <class Request>
Request inputOutputRequest(const QString& inputFile, const QString& outputFile)
{
    Request request;
    request.set_input_file(inputFile.toStdString());
    request.set_output_file(outputFile.toStdString());
    return request;
}

} // namespace tolvane
