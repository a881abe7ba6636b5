#include "settings/window_storage.h"

#include "conversion/program_error.h"
#include "settings/placement_reach.h"
#include "settings/profile_file.h"
#include "settings/settings_texts.h"
#include "settings/stored_reads.h"
#include "settings/stored_values.h"

namespace {

const QString flagsKey = QStringLiteral("Flags");
const QString showCmdKey = QStringLiteral("ShowCmd");
const QString minMaxPosKey = QStringLiteral("MinMaxPos");
const QString normPosKey = QStringLiteral("NormPos");
const QString visibleKey = QStringLiteral("Visible");

}  // namespace

WindowStorage::WindowStorage(QString filePath, QString section, PlacementHost& host,
                             std::vector<StoredProperty> properties,
                             std::function<void()> onRestored)
    : filePath_(std::move(filePath)),
      section_(std::move(section)),
      host_(host),
      properties_(std::move(properties)),
      onRestored_(std::move(onRestored))
{
}

void WindowStorage::restore()
{
    saved_ = false;
    const ProfileFile file(filePath_);
    restorePosition(file.document());
    // Whatever show command the file holds: the window has a fixed size, so it is never maximised.
    host_.leaveMinimised();
    restored_ = true;
    restoreStoredProperties(file.document(), section_, properties_);
    if (onRestored_)
        onRestored_();
    // The maximised position goes back to minus the frame, for the next save to write.
    WindowPlacement placement = host_.placement();
    const QSize frame = host_.frameThickness();
    placement.maxPosition[0] = -frame.width();
    placement.maxPosition[1] = -frame.height();
    host_.setPlacement(placement);
}

void WindowStorage::restorePosition(const ProfileDocument& file)
{
    WindowPlacement placement = host_.placement();
    const std::int32_t width = placement.normal[2] - placement.normal[0];
    const std::int32_t height = placement.normal[3] - placement.normal[1];
    const QSize screen = host_.screenSize();
    const QString suffix = screenSuffix(screen.width(), screen.height());

    if (const auto flags = readStoredValue(file, section_, flagsKey))
        placement.flags = readPlacementInteger(*flags).value_or(placement.flags);

    const QString minMax = readPositionText(file, section_, minMaxPosKey, suffix);
    const QString normal = readPositionText(file, section_, normPosKey, suffix);
    if (minMax.isEmpty() && normal.isEmpty())
        return;

    const Position minMaxWords = readPosition(minMax, {0, 0, 0, 0});
    placement.minPosition[0] = minMaxWords[0];
    placement.minPosition[1] = minMaxWords[1];
    placement.maxPosition[0] = minMaxWords[2];
    placement.maxPosition[1] = minMaxWords[3];
    const Position normalWords =
        readPosition(normal, {placement.normal[0], placement.normal[1], placement.normal[0] + width,
                              placement.normal[1] + height});
    // A rectangle without width is damage: nothing of the placement is applied.
    if (normalWords[2] <= normalWords[0])
        return;
    // Nor is a place whose title bar could not be taken with the mouse (a screen since unplugged, a
    // damaged file): the window could not be brought back from there, and keeps the place it has,
    // its designed one at start. A window the user left half off the screen stays there.
    if (!titleBarReachable(normalWords[0], normalWords[1], width, host_.titleBarHeight(),
                           host_.screenGeometries()))
        return;
    // A window of fixed size takes only its position from the file.
    placement.normal[0] = normalWords[0];
    placement.normal[1] = normalWords[1];
    placement.normal[2] = normalWords[0] + width;
    placement.normal[3] = normalWords[1] + height;
    host_.setPlacement(placement);
}

void WindowStorage::save(const std::vector<SettingValue>& alongside)
{
    write(alongside, false);
}

void WindowStorage::saveOnDestroy()
{
    if (!saved_)
        write({}, true);
}

void WindowStorage::write(const std::vector<SettingValue>& alongside, bool onDestroy)
{
    if (!restored_ && alongside.empty())
        return;
    ProfileFile file(filePath_);
    for (const SettingValue& setting : alongside)
        file.setValue(setting.section, setting.key, setting.value);
    // A window never shown holds nothing read from the file, so its section stays as it is; the
    // values alongside are then all there is to write, and their failure goes unreported.
    if (!restored_) {
        file.commit();
        return;
    }
    const WindowPlacement placement = host_.placement();
    const ShowCommand shown =
        host_.isApplicationMinimised() ? ShowCommand::Minimised : ShowCommand::Normal;
    const QSize screen = host_.screenSize();
    const QString suffix = screenSuffix(screen.width(), screen.height());
    const QString minMax = writePosition({placement.minPosition[0], placement.minPosition[1],
                                          placement.maxPosition[0], placement.maxPosition[1]});
    const QString normal = writePosition(
        {placement.normal[0], placement.normal[1], placement.normal[2], placement.normal[3]});
    // A window that cannot know its place (Wayland) would write a made-up one over the place
    // another session stored.
    if (host_.reportsPlacement()) {
        file.setValue(section_, flagsKey, QString::number(placement.flags));
        file.setValue(section_, showCmdKey, QString::number(static_cast<std::int32_t>(shown)));
        file.setValue(section_, minMaxPosKey + suffix, minMax);
        file.setValue(section_, minMaxPosKey, minMax);
        file.setValue(section_, normPosKey + suffix, normal);
        file.setValue(section_, normPosKey, normal);
    }
    file.setValue(section_, visibleKey, onDestroy ? QStringLiteral("1") : QStringLiteral("0"));
    for (const StoredProperty& property : properties_)
        file.setValue(section_, property.key(), trimStored(property.text()));

    const WriteResult written = file.commit();
    if (written.tooLarge)
        throw ProgramError(
            settingsTexts::fileTooLarge.arg(written.path).arg(ProfileDocument::maxBytes >> 20));
    if (!written.ok)
        throw ProgramError(settingsTexts::cannotWrite.arg(written.path));
    saved_ = true;
}
