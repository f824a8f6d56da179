/*
 * Forwards each device setting to one Allegro call; callers reach it through GetDevices, whose
 * result SetDevices can change.
 */
#include "toolkit/platform/devices.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

namespace VNX {

namespace {

AllegroDevices allegroDevices;
// Stays below allegroDevices, since statics in one file are constructed in order.
Seam<Devices> current(allegroDevices);

} // namespace

bool AllegroDevices::InstallSound(int digi, int midi)
{
    // Allegro returns 0 on success.
    return install_sound(digi, midi, nullptr) == 0;
}

void AllegroDevices::SetKeyboardRate(int delay, int repeat)
{
    set_keyboard_rate(delay, repeat);
}

void AllegroDevices::SetMouseSpeed(int speed)
{
    // Larger values make the pointer slower.
    set_mouse_speed(speed, speed);
}

void AllegroDevices::FollowSystemPointer()
{
    enable_hardware_cursor();
}

void AllegroDevices::RequestRefreshRate(int rate)
{
    request_refresh_rate(rate);
}

Devices& GetDevices()
{
    return current.Get();
}

Devices* SetDevices(Devices* devices)
{
    return current.Set(devices);
}

} // namespace VNX
