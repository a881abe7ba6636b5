// Arbitrary bytes as a settings file: parse, read, write keys, write out, parse again.
#include "settings/profile_document.h"
#include "settings/text_encoding.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// What a value reads back as: one line, without the blanks and control characters at its ends.
QString asReadBack(QString value)
{
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    while (!value.isEmpty() && value.front().unicode() <= 0x20)
        value.remove(0, 1);
    while (!value.isEmpty() && value.back().unicode() <= 0x20)
        value.chop(1);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ProfileDocument doc(bytes);
    // What can be written back comes back byte for byte.
    check(!doc.canWriteBack() || doc.toBytes() == bytes);

    const std::optional<QString> visible = doc.find(u"Visible", u"Visible au demarrage");
    const std::optional<QString> normPos = doc.find(u"TARVIX", u"NormPos(1024x768)");
    (void)doc.find(u"Tarvix", u"Flags");
    // A file that cannot be written back as it was is never written: nothing more to check.
    if (!doc.canWriteBack())
        return 0;

    // Every character of a Windows-1252 decoding can be written exactly.
    const QString value = decodeWindows1252(bytes.left(40));
    const QString added = decodeWindows1252(bytes.right(12));
    check(doc.setValue(u"Tarvix", u"Flags", value));
    check(doc.setValue(u"Réglages", u"Clé ajoutée", added));

    const ProfileDocument reread(doc.toBytes());
    check(reread.find(u"tarvix", u"flags") == asReadBack(value));
    check(reread.find(u"RÉGLAGES", u"clé ajoutée") == asReadBack(added));
    check(reread.find(u"Visible", u"Visible au demarrage") == visible);
    check(reread.find(u"Tarvix", u"NormPos(1024x768)") == normPos);
    return 0;
}
