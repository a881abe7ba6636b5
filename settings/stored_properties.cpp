#include "settings/stored_properties.h"

#include "conversion/conversion_model.h"
#include "settings/stored_reads.h"
#include "settings/stored_values.h"

#include <cstdint>
#include <exception>

namespace {

StoredProperty textProperty(const char* entry, QString& field)
{
    return {QString::fromLatin1(entry), [&field] { return field; }, [&field](const QString& t) { field = t; }};
}

StoredProperty integerProperty(const char* entry, std::function<std::int32_t()> get,
                               std::function<void(std::int32_t)> set)
{
    return {QString::fromLatin1(entry), [get] { return QString::number(get()); },
            [set = std::move(set)](const QString& t) { set(readStoredInteger(t)); }};
}

}  // namespace

QString StoredProperty::key() const
{
    return QString(entry).replace(u'.', u'_');
}

std::vector<StoredProperty> storedProperties(ConversionModel& m, BooleanControl affAid)
{
    std::vector<StoredProperty> list;
    list.push_back(textProperty("Edit1.Text", m.edit1Text));
    list.push_back(textProperty("masque.Caption", m.masqueCaption));
    list.push_back(textProperty("Label2.Caption", m.label2.caption));
    list.push_back(integerProperty("Label2.Color", [&m] { return m.label2.color; },
                                   [&m](std::int32_t v) { m.label2.color = v; }));
    list.push_back(textProperty("Label1.Caption", m.label1.caption));
    list.push_back(integerProperty("Label1.Color", [&m] { return m.label1.color; },
                                   [&m](std::int32_t v) { m.label1.color = v; }));
    list.push_back(textProperty("Label3.Caption", m.label3Caption));
    list.push_back(textProperty("Label4.Caption", m.label4Caption));
    list.push_back(integerProperty("RadioGroup1.ItemIndex", [&m] { return m.radioGroup1.itemIndex(); },
                                   [&m](std::int32_t v) { m.radioGroup1.setItemIndex(v); }));
    list.push_back(integerProperty("RadioGroup2.ItemIndex", [&m] { return m.radioGroup2.itemIndex(); },
                                   [&m](std::int32_t v) { m.radioGroup2.setItemIndex(v); }));
    list.push_back(textProperty("decim.Text", m.decimText));
    list.push_back(integerProperty("decim.Tag", [&m] { return m.decimTag; }, [&m](std::int32_t v) { m.decimTag = v; }));
    list.push_back({QStringLiteral("AffAid.Checked"), [affAid] { return writeStoredBoolean(affAid.checked()); },
                    [affAid](const QString& t) {
                        if (const auto checked = readStoredBoolean(t))
                            affAid.setChecked(*checked);
                    }});
    list.push_back(integerProperty("RxSlider1.MaxValue", [&m] { return m.rxSlider1.maxValue(); },
                                   [&m](std::int32_t v) { m.rxSlider1.setMaxValue(v); }));
    list.push_back(integerProperty("RxSlider1.Increment", [&m] { return m.rxSlider1.increment(); },
                                   [&m](std::int32_t v) { m.rxSlider1.setIncrement(v); }));
    list.push_back(integerProperty("RxSlider1.MinValue", [&m] { return m.rxSlider1.minValue(); },
                                   [&m](std::int32_t v) { m.rxSlider1.setMinValue(v); }));
    list.push_back(integerProperty("RxSlider1.Value", [&m] { return m.rxSlider1.value(); },
                                   [&m](std::int32_t v) { m.rxSlider1.setValue(v); }));
    list.push_back(integerProperty("RxSlider2.Value", [&m] { return m.rxSlider2.value(); },
                                   [&m](std::int32_t v) { m.rxSlider2.setValue(v); }));
    return list;
}

void restoreStoredProperties(const ProfileDocument& document, QStringView section,
                             const std::vector<StoredProperty>& properties)
{
    for (const StoredProperty& property : properties) {
        // A missing key gives the property its own value back.
        const QString text = readFormValue(document, section, property.key()).value_or(trimStored(property.text()));
        try {
            property.restore(text);
        } catch (const std::exception&) {
            // A value the control or its handlers fail on is skipped; the next one follows.
        }
    }
}
