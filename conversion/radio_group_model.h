#pragma once
#include <cstdint>
#include <functional>

// Selected item of a radio group. Selecting another item, by the user or by code, runs onClick;
// re-selecting the current one runs nothing; -1 clears the selection without running it.
class RadioGroupModel {
public:
    RadioGroupModel(int count, int itemIndex) : count_(count), index_(itemIndex) {}
    RadioGroupModel(const RadioGroupModel&) = delete;
    RadioGroupModel& operator=(const RadioGroupModel&) = delete;

    int itemIndex() const { return index_; }

    // Indices below -1 are taken as -1, beyond the last item as the last item.
    void setItemIndex(std::int32_t v);

    // The click handler: ConversionModel::currencyClick or scaleClick.
    std::function<void()> onClick;

private:
    int count_;
    int index_;
};
