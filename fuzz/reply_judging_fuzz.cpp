// Feeds arbitrary bytes to what reads server text: reply judging, the reply-code and photo-slot
// tables, and the server-time reader. Aborts when an outcome breaks the rules callers rely on.
#include "common/WNTips.h"
#include "net/MCNetMessageDictionary.h"
#include "net/ReplyJudgement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QVariantMap table = MCNetMessageDictionary::netMessageDictionary();
    static const QStringList messages = [] {
        QStringList texts;
        for (const QVariant& value : table)
            texts << value.toString();
        return texts;
    }();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QVariant reply = ReplyJudgement::parse(bytes);
    const ReplyJudgement::Outcome outcome = ReplyJudgement::judge(reply, table);
    if (outcome.success) {
        require(reply.typeId() == QMetaType::QVariantMap);
        require(outcome.reply == reply.toMap());
        require(outcome.message.isNull() && !outcome.loginRequired);
    } else {
        require(outcome.reply.isEmpty());
        require(outcome.message.isNull() || messages.contains(outcome.message));
        if (reply.typeId() != QMetaType::QVariantMap)
            require(outcome.message.isNull() && !outcome.loginRequired);
    }

    const QString text = QString::fromUtf8(bytes);
    const qint64 number = ReplyJudgement::integerValue(text);
    static const QRegularExpression plainDigits(QStringLiteral("^[0-9]{1,18}$"));
    if (plainDigits.match(text).hasMatch())
        require(number == text.toLongLong());

    const QVariantMap photoSlots = MCNetMessageDictionary::imageDictionary();
    require(table.value(text).isNull() == !table.contains(text));
    require(photoSlots.value(text).isNull() == !photoSlots.contains(text));

    // A server time that reads at all reads back as the same text in the servers' zone.
    const qint64 seconds = WNTips::stringToTimeInterval(text);
    if (seconds != 0) {
        static const QTimeZone shanghai("Asia/Shanghai");
        require(QDateTime::fromSecsSinceEpoch(seconds, shanghai).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                == text);
    }
    return 0;
}
