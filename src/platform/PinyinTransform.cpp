#include "platform/PinyinTransform.h"

#include <QLoggingCategory>

#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcPinyin, "mingcheng.pinyin")

// Creating the transliterator loads large rule tables, so one is kept; an ICU transliterator must not
// be used by two threads at once, hence the lock.
struct SharedTransliterator
{
    SharedTransliterator()
    {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            transliterator.reset();
            qCWarning(lcPinyin) << "Han-Latin transform unavailable:" << u_errorName(status);
        }
    }

    std::mutex mutex;
    std::unique_ptr<icu::Transliterator> transliterator;
};

SharedTransliterator& shared()
{
    static SharedTransliterator instance;
    return instance;
}

} // namespace

QString PinyinTransform::mandarinToLatin(const QString& text)
{
    SharedTransliterator& t = shared();
    if (!t.transliterator || text.isEmpty())
        return text;
    icu::UnicodeString buffer(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    {
        std::lock_guard lock(t.mutex);
        t.transliterator->transliterate(buffer);
    }
    return QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());
}

} // namespace platform
