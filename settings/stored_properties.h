#pragma once
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class ConversionModel;
class ProfileDocument;

// The section of the settings file that holds the main window's placement and stored properties.
inline const QString mainWindowSection = QStringLiteral("Tarvix");

// One stored control property: "Component.Property", stored under the key "Component_Property".
// It is read in its written text form and assigned through the control's own setter.
struct StoredProperty {
    QString entry;
    std::function<QString()> text;
    // Reads the stored text as the property's type and assigns what it reads.
    std::function<void(const QString&)> restore;

    QString key() const;
};

// A boolean control outside the conversion model (the tooltip switch's check box).
struct BooleanControl {
    std::function<bool()> checked;
    std::function<void(bool)> setChecked;  // runs the control's click handler on a change
};

// The 18 stored properties of the main window, in the order they are saved and restored.
std::vector<StoredProperty> storedProperties(ConversionModel& model,
                                             const BooleanControl& tooltipsBox);

// Restores each property from its key in `section`, in list order; a value that the control or its
// handlers fail on is skipped.
void restoreStoredProperties(const ProfileDocument& document, QStringView section,
                             const std::vector<StoredProperty>& properties);
