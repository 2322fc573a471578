#include "devserver/RequestLog.h"

#include "devserver/FormParser.h"

#include <QUrl>

#include <algorithm>

namespace devserver {

namespace {

// A form ("a=1&password=x") with the values of secret names replaced; any other byte kept. Names are
// decoded as the form reader decodes them; a form it cannot read gives no field at all.
QByteArray hideInForm(const QByteArray& form)
{
    QList<QByteArray> pairs = form.split('&');
    for (QByteArray& pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray rawName = equals < 0 ? pair : pair.left(equals);
        if (RequestLog::isSecretName(QUrl::fromPercentEncoding(QByteArray(rawName).replace('+', ' '))))
            pair = rawName + '=' + RequestLog::kHiddenValue;
    }
    return pairs.join('&');
}

// A multipart body with the data of the parts with secret names replaced, the parts as the form
// reader finds them; any other byte kept. A body it cannot read gives no field, yet may hold a
// password all the same: it is kept only when nothing in it speaks of one.
QByteArray hideInMultipart(const QByteArray& body, const QByteArray& contentType)
{
    const auto parts = FormParser::parseMultipart(body, contentType);
    if (!parts)
        return RequestLog::isSecretName(QString::fromLatin1(body)) ? QByteArray(RequestLog::kHiddenValue) : body;
    QByteArray hidden = body;
    // From the last part back, so that the places of the ones before still hold.
    for (auto part = parts->crbegin(); part != parts->crend(); ++part)
        if (RequestLog::isSecretName(part->name))
            hidden.replace(part->dataOffset, part->data.size(), RequestLog::kHiddenValue);
    return hidden;
}

// What the allocator hands out for a block asked of this size: a word of its own, steps of 16, no
// less than 32.
qsizetype heapBlock(qsizetype bytes)
{
    return bytes <= 0 ? 0 : std::max<qsizetype>(32, (bytes + qsizetype(sizeof(size_t)) + 15) / 16 * 16);
}

// Qt's arrays: a header before what they hold, as much as their capacity, and a closing zero.
constexpr qsizetype kArrayHeaderBytes = 16;
// Of a red-black tree's node before its value: colour and three links.
constexpr qsizetype kTreeNodeLinkBytes = 32;
// Of a QMap's shared block: its count and the tree's header.
constexpr qsizetype kMapBytes = 64;

qsizetype heapOf(const QByteArray& bytes)
{
    return bytes.capacity() == 0 ? 0 : heapBlock(kArrayHeaderBytes + bytes.capacity() + 1);
}

qsizetype heapOf(const QString& text)
{
    return text.capacity() == 0 ? 0 : heapBlock(kArrayHeaderBytes + (text.capacity() + 1) * qsizetype(sizeof(QChar)));
}

qsizetype listBlock(qsizetype capacity, size_t elementBytes)
{
    return capacity == 0 ? 0 : heapBlock(kArrayHeaderBytes + capacity * qsizetype(elementBytes));
}

} // namespace

bool RequestLog::isSecretName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("passwd"))
        || lower.contains(QLatin1String("pwd"));
}

void RequestLog::setBounds(int count, qsizetype bytes)
{
    m_maxCount = std::max(0, count);
    m_maxBytes = bytes;
    trim();
}

ReceivedRequest RequestLog::add(const ReceivedRequest& request)
{
    const ReceivedRequest logged = withSecretsHidden(request);
    m_requests.append(logged);
    m_bytes += sizeOf(logged);
    trim();
    return logged;
}

void RequestLog::clear()
{
    m_requests.clear();
    m_bytes = 0;
}

void RequestLog::trim()
{
    while (!m_requests.isEmpty()
           && (m_requests.size() > m_maxCount || (m_bytes > m_maxBytes && m_requests.size() > 1))) {
        m_bytes -= sizeOf(m_requests.first());
        m_requests.removeFirst();
    }
}

qsizetype RequestLog::sizeOf(const ReceivedRequest& request)
{
    qsizetype bytes = qsizetype(sizeof(ReceivedRequest)) + heapOf(request.method) + heapOf(request.query)
        + heapOf(request.body) + heapOf(request.path) + heapOf(request.key);
    bytes += listBlock(request.headers.capacity(), sizeof(QPair<QByteArray, QByteArray>));
    for (const auto& [name, value] : request.headers)
        bytes += heapOf(name) + heapOf(value);
    // A map's nodes hang off a shared block; each node holds its key and value beside the tree's links.
    if (!request.fields.isEmpty())
        bytes += heapBlock(kMapBytes);
    for (auto field = request.fields.cbegin(); field != request.fields.cend(); ++field)
        bytes += heapBlock(kTreeNodeLinkBytes + sizeof(QString) + sizeof(QVariant)) + heapOf(field.key())
            + heapOf(field.value().toString());
    bytes += listBlock(request.parts.capacity(), sizeof(MultipartPart));
    for (const MultipartPart& part : request.parts)
        bytes += heapOf(part.data) + heapOf(part.name) + heapOf(part.fileName) + heapOf(part.contentType);
    return bytes;
}

ReceivedRequest RequestLog::withSecretsHidden(ReceivedRequest request)
{
    for (auto it = request.fields.begin(); it != request.fields.end(); ++it)
        if (RequestLog::isSecretName(it.key()))
            it.value() = QString::fromLatin1(kHiddenValue);
    for (MultipartPart& part : request.parts)
        if (RequestLog::isSecretName(part.name))
            part.data = kHiddenValue;
    request.query = hideInForm(request.query);
    const QByteArray contentType = request.header("Content-Type");
    request.body = FormParser::boundaryOf(contentType).isEmpty() ? hideInForm(request.body)
                                                                 : hideInMultipart(request.body, contentType);
    return request;
}

QString RequestLog::printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (c == u'\\') {
            shown += QLatin1String("\\\\");
        } else if (category == QChar::Other_Control || category == QChar::Other_Format
                   || category == QChar::Separator_Line || category == QChar::Separator_Paragraph) {
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString RequestLog::line(const ReceivedRequest& request, const QTime& at)
{
    // Path and service code only: bodies carry personal data. Each cut, so that a line has a length.
    const auto cut = [](const QString& text) {
        return text.size() > kMaxLoggedField ? text.left(kMaxLoggedField) + QStringLiteral("…") : text;
    };
    const bool keyed = request.endpoint != Endpoint::Upload && !request.key.isEmpty();
    QString shown = at.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
        + endpointName(request.endpoint).leftJustified(7) + QLatin1Char(' ')
        + printable(cut(QString::fromLatin1(request.method))) + QLatin1Char(' ') + printable(cut(request.path));
    if (keyed)
        shown += QLatin1Char(' ') + printable(cut(request.key));
    return shown;
}

} // namespace devserver
