/*
 * Ties fields and controls to keys of the settings file through pairs of closures, one giving the
 * present value as text, one taking text back. storedProperties builds the list from the model and
 * the tooltip box; restoreStoredProperties walks it in order, and a save can walk the same list
 * through key() and text(). The closures refer to the model itself and hold no copy of it, so the
 * model must outlive the list.
 */
#include "settings/stored_properties.h"

#include "conversion/conversion_model.h"
#include "settings/stored_reads.h"
#include "settings/stored_values.h"

#include <cstdint>
#include <exception>

namespace {

StoredProperty textProperty(const char* entry, QString& field)
{
    // A reference captured by reference binds to the caller's field, not to this function's
    // parameter, so both closures stay valid after the return. The getter returns a copy of the
    // text.
    return {QString::fromLatin1(entry), [&field] { return field; },
            [&field](const QString& t) { field = t; }};
}

StoredProperty integerProperty(const char* entry, std::function<std::int32_t()> get,
                               std::function<void(std::int32_t)> set)
{
    // Text that does not parse still reaches the setter, as 0: "abc" calls set(0) and does not
    // leave the old value in place.
    return {QString::fromLatin1(entry), [get = std::move(get)] { return QString::number(get()); },
            [set = std::move(set)](const QString& t) { set(readStoredInteger(t)); }};
}

}  // namespace

QString StoredProperty::key() const
{
    // QString::replace changes the string it is called on, so it works on a copy and `entry` keeps
    // its dot: "Label2.Color" gives the key "Label2_Color".
    return QString(entry).replace(u'.', u'_');
}

std::vector<StoredProperty> storedProperties(ConversionModel& m, const BooleanControl& tooltipsBox)
{
    std::vector<StoredProperty> list;
    list.push_back(textProperty("Edit1.Text", m.rateText));
    list.push_back(textProperty("masque.Caption", m.maskText));
    list.push_back(textProperty("Label2.Caption", m.francsAmount.caption));
    list.push_back(integerProperty(
        "Label2.Color", [&m] { return m.francsAmount.color; },
        [&m](std::int32_t v) { m.francsAmount.color = v; }));
    list.push_back(textProperty("Label1.Caption", m.eurosAmount.caption));
    list.push_back(integerProperty(
        "Label1.Color", [&m] { return m.eurosAmount.color; },
        [&m](std::int32_t v) { m.eurosAmount.color = v; }));
    list.push_back(textProperty("Label3.Caption", m.unitsName));
    list.push_back(textProperty("Label4.Caption", m.hundredthsName));
    list.push_back(integerProperty(
        "RadioGroup1.ItemIndex", [&m] { return m.currencyChoice.itemIndex(); },
        [&m](std::int32_t v) { m.currencyChoice.setItemIndex(v); }));
    list.push_back(integerProperty(
        "RadioGroup2.ItemIndex", [&m] { return m.scaleChoice.itemIndex(); },
        [&m](std::int32_t v) { m.scaleChoice.setItemIndex(v); }));
    list.push_back(textProperty("decim.Text", m.decimalsText));
    list.push_back(integerProperty(
        "decim.Tag", [&m] { return m.decimalsTag; }, [&m](std::int32_t v) { m.decimalsTag = v; }));
    // The box is captured by value, unlike the model: the closures keep their own copies of its
    // two functions, and the caller's BooleanControl may go away.
    list.push_back({QStringLiteral("AffAid.Checked"),
                    [tooltipsBox] { return writeStoredBoolean(tooltipsBox.checked()); },
                    [tooltipsBox](const QString& t) {
                        // Text other than True or False leaves the box as it is and calls no
                        // setter, where an integer property would be set to 0.
                        if (const auto checked = readStoredBoolean(t))
                            tooltipsBox.setChecked(*checked);
                    }});
    // Order matters for this slider: both bounds and the increment are restored before the value,
    // so that setValue runs against the stored range and not the one the slider started with.
    list.push_back(integerProperty(
        "RxSlider1.MaxValue", [&m] { return m.unitsSlider.maxValue(); },
        [&m](std::int32_t v) { m.unitsSlider.setMaxValue(v); }));
    list.push_back(integerProperty(
        "RxSlider1.Increment", [&m] { return m.unitsSlider.increment(); },
        [&m](std::int32_t v) { m.unitsSlider.setIncrement(v); }));
    list.push_back(integerProperty(
        "RxSlider1.MinValue", [&m] { return m.unitsSlider.minValue(); },
        [&m](std::int32_t v) { m.unitsSlider.setMinValue(v); }));
    list.push_back(integerProperty(
        "RxSlider1.Value", [&m] { return m.unitsSlider.value(); },
        [&m](std::int32_t v) { m.unitsSlider.setValue(v); }));
    // This slider stores its value alone; its bounds are not in the list.
    list.push_back(integerProperty(
        "RxSlider2.Value", [&m] { return m.hundredthsSlider.value(); },
        [&m](std::int32_t v) { m.hundredthsSlider.setValue(v); }));
    return list;
}

void restoreStoredProperties(const ProfileDocument& document, QStringView section,
                             const std::vector<StoredProperty>& properties)
{
    // The fallback text is read when its turn comes, after the earlier setters have run, so a
    // missing key assigns what the property holds by then. That text is trimmed as a stored one
    // would be.
    for (const StoredProperty& property : properties) {
        // A missing key gives the property its own value back.
        const QString text = readStoredValue(document, section, property.key())
                                 .value_or(trimStored(property.text()));
        try {
            // Whatever a setter changed before it threw stays changed; nothing is rolled back.
            property.restore(text);
        } catch (const std::exception&) {
            // A value the control or its handlers fail on is skipped; the next one follows.
        }
    }
}
