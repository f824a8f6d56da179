// Device settings: the calls the toolkit's start-up makes into Allegro's
// sound module, its pointer mode and its keyboard-rate, mouse-speed and
// refresh-rate settings, behind one small interface. Allegro's is the default; tests script one,
// since a sound module that fails to install cannot be had on demand and the
// settings leave no trace that could be read back.
#ifndef VORNIX_PLATFORM_DEVICES_H
#define VORNIX_PLATFORM_DEVICES_H

namespace VNX {

class Devices
{
public:
    virtual ~Devices() = default;

    // install_sound(digi, midi, NULL); false when the module is refused.
    virtual bool InstallSound(int digi, int midi) = 0;
    // set_keyboard_rate(delay, repeat), both in ms.
    virtual void SetKeyboardRate(int delay, int repeat) = 0;
    // set_mouse_speed(speed, speed).
    virtual void SetMouseSpeed(int speed) = 0;
    // The mouse position is the system pointer's, wherever it is: on X11,
    // Allegro otherwise warps the pointer to the middle of the screen now
    // and then and adds up the moves from there, and moves that came
    // while the program stood still (a busy machine) then put its pointer,
    // and the system's, somewhere the user never moved it. The toolkit
    // draws its own pointer, so this shows no second one.
    virtual void FollowSystemPointer() = 0;
    // request_refresh_rate(rate): a wish for the next graphics mode.
    virtual void RequestRefreshRate(int rate) = 0;
};

class AllegroDevices : public Devices
{
public:
    bool InstallSound(int digi, int midi) override;
    void SetKeyboardRate(int delay, int repeat) override;
    void SetMouseSpeed(int speed) override;
    // enable_hardware_cursor: the call that leaves the warping, which
    // lets the system draw a pointer only once show_mouse asks for one.
    void FollowSystemPointer() override;
    void RequestRefreshRate(int rate) override;
};

// The devices in use: Allegro's unless SetDevices gave others.
Devices& GetDevices();
// devices is not owned; NULL restores Allegro's. Returns the previous ones.
Devices* SetDevices(Devices* devices);

} // namespace VNX

#endif
