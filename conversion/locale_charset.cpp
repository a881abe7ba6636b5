#include "conversion/locale_charset.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>
#include <langinfo.h>

namespace {

constexpr std::size_t iconvFailed = static_cast<std::size_t>(-1);

bool isUtf8(const char* codeset)
{
    return std::strcmp(codeset, "UTF-8") == 0;
}

// One iconv descriptor for the life of a conversion.
class Conversion {
public:
    Conversion(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Conversion()
    {
        if (opened())
            iconv_close(descriptor_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // iconv_open's failure is the descriptor (iconv_t)-1.
    bool opened() const { return reinterpret_cast<std::intptr_t>(descriptor_) != -1; }
    iconv_t descriptor() const { return descriptor_; }

private:
    iconv_t descriptor_;
};

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The thread's locale for the time of a conversion: iconv transliterates by its LC_CTYPE.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t locale) : previous_(uselocale(locale)) {}
    ~ThreadLocale() { uselocale(previous_); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::optional<QString> decodedFrom(QByteArrayView bytes, const char* codeset)
{
    if (isUtf8(codeset)) {
        if (!bytes.isValidUtf8())
            return std::nullopt;
        return QString::fromUtf8(bytes);
    }
    const Conversion conversion("UTF-8", codeset);
    if (!conversion.opened())
        return std::nullopt;
    QByteArray utf8(bytes.size() * 4 + 4, '\0');
    // iconv's interface takes non-const input; it only reads it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char* out = utf8.data();
    std::size_t outLeft = static_cast<std::size_t>(utf8.size());
    if (iconv(conversion.descriptor(), &in, &inLeft, &out, &outLeft) == iconvFailed
        || iconv(conversion.descriptor(), nullptr, nullptr, &out, &outLeft) == iconvFailed)
        return std::nullopt;
    utf8.truncate(out - utf8.data());
    return QString::fromUtf8(utf8);
}

QString fromProcessCharset(const char* text)
{
    const QByteArrayView bytes(text, qsizetype(std::strlen(text)));
    return decodedFrom(bytes, nl_langinfo(CODESET)).value_or(QString::fromLocal8Bit(bytes));
}

QByteArray encodedNearest(QStringView text, const char* codeset, locale_t transliteration)
{
    QByteArray utf8 = text.toUtf8();
    if (isUtf8(codeset))
        return utf8;
    const Conversion conversion((QByteArray(codeset) + "//TRANSLIT").constData(), "UTF-8");
    if (!conversion.opened()) {
        // A set iconv does not know: ASCII is in every set the C library has.
        QByteArray ascii;
        for (const QChar c : text)
            ascii.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        return ascii;
    }
    const ThreadLocale tables(transliteration);
    QByteArray encoded;
    char buffer[256];
    char* in = utf8.data();
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    for (;;) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const bool ended = inLeft == 0;
        const std::size_t done =
            ended ? iconv(conversion.descriptor(), nullptr, nullptr, &out, &outLeft)
                  : iconv(conversion.descriptor(), &in, &inLeft, &out, &outLeft);
        encoded.append(buffer, out - buffer);
        if (done == iconvFailed && errno == E2BIG)
            continue;
        if (done == iconvFailed && inLeft > 0) {
            // Nothing near enough in the set: a question mark, as iconv's own tables have it.
            encoded.append('?');
            const auto skipped =
                std::min<std::size_t>(inLeft, sequenceLength(static_cast<unsigned char>(*in)));
            in += skipped;
            inLeft -= skipped;
            continue;
        }
        if (ended)
            return encoded;
    }
}
