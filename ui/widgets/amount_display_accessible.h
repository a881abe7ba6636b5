#pragma once
#include <QAccessibleWidget>

class AmountDisplay;

// An amount display reads as static text named by the amount it shows, described by its currency.
class AmountDisplayAccessible : public QAccessibleWidget {
public:
    explicit AmountDisplayAccessible(AmountDisplay* display);

    QString text(QAccessible::Text t) const override;
};
