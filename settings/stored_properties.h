#pragma once
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class ConversionModel;

enum class PropertyType { Text, Integer, Boolean };

// One stored control property: "Component.Property", stored under the key "Component_Property".
// It is read in its written text form and assigned through the control's own setter.
struct StoredProperty {
    QString entry;
    PropertyType type;
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
    std::function<void(std::int32_t)> setInteger;
    std::function<void(bool)> setBoolean;

    QString key() const;
};

// A boolean control outside the conversion model (the tooltip switch's check box).
struct BooleanControl {
    std::function<bool()> checked;
    std::function<void(bool)> setChecked;  // runs the control's click handler on a change
};

// The 18 stored properties of the main window, in the order they are saved and restored.
std::vector<StoredProperty> storedProperties(ConversionModel& model, BooleanControl affAid);
