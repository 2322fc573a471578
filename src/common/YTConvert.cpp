/*
 * Reads the text under the key out of each record, finds its Latin reading and deals the text into
 * the group of that reading's first letter. Both public overloads run textsOf and then group; the
 * one with a block reads the texts at once and leaves the grouping to a later turn of the event
 * loop.
 */
#include "common/YTConvert.h"

#include "common/StringPinyin.h"
#include "common/YTPinyinObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcGrouping, "mingcheng.pinyin")

const QStringList& letters()
{
    static const QStringList all = [] {
        QStringList made;
        for (char c = 'A'; c <= 'Z'; ++c)
            made.append(QString(QLatin1Char(c)));
        return made;
    }();
    return all;
}

QString textOf(const QVariant& record, const QString& key)
{
    // An object pointer does not convert to a map, so it is told apart by its metatype and read
    // through property(). A null pointer or a missing key gives the empty text.
    if (record.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        const QObject* object = record.value<QObject*>();
        return object ? object->property(key.toUtf8().constData()).toString() : QString();
    }
    return record.toMap().value(key).toString();
}

QStringList textsOf(const QVariantList& array, const QString& key)
{
    QStringList texts;
    texts.reserve(array.size());
    for (const QVariant& record : array)
        texts.append(textOf(record, key));
    return texts;
}

// The first letter of a reading with case and tone marks taken off ("ān" → 'A').
QChar plainInitial(const QString& reading)
{
    // Form D parts a letter from its marks, so "ān" becomes a, a combining macron and n, and the
    // front is a plain 'a'. An empty reading gives the null QChar, which equals no letter.
    const QString decomposed = reading.left(4).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? QChar() : decomposed.front().toUpper();
}

QList<YTPinyinFlag> group(const QStringList& texts)
{
    QElapsedTimer clock;
    clock.start();
    QList<YTPinyinObject> working;
    working.reserve(texts.size());
    for (const QString& text : texts) {
        YTPinyinObject object;
        object.setPinyin(pinyin(text));
        object.setPinyinValue(text);
        working.append(object);
    }
    qCDebug(lcGrouping, "获得中文转拼音执行时间 = %f", clock.nsecsElapsed() / 1e9);

    clock.restart();
    QList<YTPinyinFlag> groups;
    for (const QString& letter : letters()) {
        QStringList contents;
        QList<YTPinyinObject> rest;
        for (const YTPinyinObject& object : std::as_const(working)) {
            if (plainInitial(object.pinyin()) == letter.front())
                contents.append(object.pinyinValue());
            else
                rest.append(object);
        }
        // Only texts without a match go on to the next letter, so a text lands in at most one
        // group and whatever is left after Z is dropped.
        working.swap(rest);
        if (contents.isEmpty())
            continue;
        YTPinyinFlag flag;
        flag.setFlag(letter);
        flag.setContents(contents);
        groups.append(flag);
    }
    qCDebug(lcGrouping, " 匹配时间 = %f s", clock.nsecsElapsed() / 1e9);
    return groups;
}

} // namespace

QList<YTPinyinFlag> YTConvert::convertToYTPinyinFlagWithArray(const QVariantList& array, const QString& key)
{
    return group(textsOf(array, key));
}

void YTConvert::convertToYTPinyinFlagWithArray(const QVariantList& array, const QString& key,
                                               std::function<void(const QList<YTPinyinFlag>&)> block, QObject* context)
{
    if (!block)
        return;
    // The texts are read now, so the records may change once this returns. The grouping itself runs
    // on the next turn of the main loop: the lists grouped here are a screenful of names.
    QObject* receiver = context ? context : QCoreApplication::instance();
    QTimer::singleShot(0, receiver, [texts = textsOf(array, key), block = std::move(block)] { block(group(texts)); });
}
