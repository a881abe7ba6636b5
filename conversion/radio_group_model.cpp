/*
 * Clamps the index and stores it before onClick, so handlers read the new selection.
 */
#include "conversion/radio_group_model.h"

void RadioGroupModel::setItemIndex(std::int32_t v)
{
    const int index = v < -1 ? -1 : (v > count_ - 1 ? count_ - 1 : v);
    if (index == index_)
        return;
    index_ = index;
    if (index != -1 && onClick)
        onClick();
}
