#pragma once
#include "conversion/separators.h"
#include "tests/common/case_name.h"

#include <cstdio>
#include <ostream>
#include <string>

// "CommaSpace": the decimal separator, then the thousands one ("None" when amounts are not
// grouped), for the names of cases that run with several pairs.
inline std::string separatorsName(const Separators& separators)
{
    const auto one = [](QChar c) {
        return c.isNull()  ? std::string("None")
               : c == u' ' ? std::string("Space")
                           : caseNameOf(QString(c).toStdString());
    };
    return one(separators.decimal) + one(separators.thousands);
}

// "decimal ',' thousands U+202F": the pair as a person reads it, in failure messages and test
// lists; a space that is not the plain one is given by its code.
inline void PrintTo(const Separators& separators, std::ostream* os)
{
    const auto one = [](QChar c) {
        if (c.isNull())
            return std::string("none");
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            return "'" + std::string(1, char(c.unicode())) + "'";
        if (c == u' ')
            return std::string("' '");
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c.unicode()));
        return std::string(code);
    };
    *os << "decimal " << one(separators.decimal) << " thousands " << one(separators.thousands);
}
