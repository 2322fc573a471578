#pragma once

#include "devserver/ReceivedRequest.h"

#include <QByteArray>

namespace devserver {

// Takes one HTTP/1.1 request from the front of what a connection has sent: the request line, the
// headers and a Content-Length body (digits only, any repeat the same; no chunked body). Anything malformed or too large is refused
// with the status to answer before the connection closes; a body announced past the bound is refused
// as soon as its headers are read.
class HttpRequestReader
{
public:
    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

    struct Outcome
    {
        enum Kind { Incomplete, Complete, Refused };
        Kind kind = Incomplete;
        int status = 0; // of a refusal
        bool keepAlive = false; // of a complete request
    };

    // A complete request is removed from the buffer and fills in the request's HTTP part (method,
    // path, query, headers, body); otherwise the buffer stays as it was.
    static Outcome take(QByteArray& buffer, ReceivedRequest& request, qsizetype maxBodyBytes);
};

} // namespace devserver
