#pragma once

#include "devserver/Endpoint.h"
#include "devserver/FormParser.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace devserver {

// One request as a server received it, for tests and the request log.
struct ReceivedRequest
{
    Endpoint endpoint = Endpoint::Main;
    QByteArray method;
    QString path; // decoded, without the query
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers; // as sent, in order
    QByteArray body; // raw bytes
    QVariantMap fields; // decoded form fields (text parts of a multipart body)
    QList<MultipartPart> parts; // every part of a multipart body, in order
    QString key; // the service code, vehicle SERVICE, forum operation or upload path

    // First header of that name, compared without regard to case.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        return {};
    }
};

} // namespace devserver
