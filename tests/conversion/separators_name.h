#pragma once
#include "conversion/separators.h"
#include "tests/common/case_name.h"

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
