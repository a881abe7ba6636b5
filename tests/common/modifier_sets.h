#pragma once
#include <QtCore/qnamespace.h>

// The modifier sets the key tables are written in, by the names a person reads them by.
namespace modifierSets {
inline constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
inline constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
inline constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
inline constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
inline constexpr Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifiers meta = Qt::MetaModifier;
inline constexpr Qt::KeyboardModifiers metaCtrl = Qt::MetaModifier | Qt::ControlModifier;
inline constexpr Qt::KeyboardModifiers metaAlt = Qt::MetaModifier | Qt::AltModifier;
inline constexpr Qt::KeyboardModifiers altGr = Qt::GroupSwitchModifier;  // AltGr, as Qt reports it
}  // namespace modifierSets
