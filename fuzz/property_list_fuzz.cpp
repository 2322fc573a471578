// Feeds arbitrary bytes to the property-list reader. Aborts when a document that reads at all holds
// a value of a kind the reader does not promise.
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireKnownKinds(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        for (const QVariant& element : value.toMap())
            requireKnownKinds(element);
        return;
    case QMetaType::QVariantList:
        for (const QVariant& element : value.toList())
            requireKnownKinds(element);
        return;
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QByteArray:
        return;
    case QMetaType::QDateTime:
        require(value.toDateTime().timeSpec() == Qt::UTC);
        return;
    default:
        require(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariant root = platform::PropertyList::read(bytes);
    if (root.isValid())
        requireKnownKinds(root);
    return 0;
}
