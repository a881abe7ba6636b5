#include "conversion/regional_separators.h"

#include "conversion/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

namespace {

// The symbol as text: its bytes are in the character set the LC_NUMERIC locale was made with,
// which need not be LC_CTYPE's. Nothing when they do not decode; "" for an empty symbol.
std::optional<QString> symbol(nl_item item, locale_t numeric)
{
    return decodedFrom(QByteArrayView(nl_langinfo_l(item, numeric)),
                       nl_langinfo_l(_NL_NUMERIC_CODESET, numeric));
}

}  // namespace

Separators regionalSeparators()
{
    // A locale of its own rather than the process's: Qt sets that one from the environment once,
    // and nl_langinfo_l on a private locale is safe from any thread.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{})
        numeric = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    if (numeric == locale_t{})
        return {};
    const std::optional<QString> decimal = symbol(RADIXCHAR, numeric);
    const std::optional<QString> thousands = symbol(THOUSEP, numeric);
    freelocale(numeric);
    return Separators::fromSymbols(decimal, thousands);
}
