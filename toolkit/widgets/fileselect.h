// FileSelect: the toolkit's modal file chooser, a fixed-size window with a
// file list, a list of the folders a user starts from, a path box, a
// file-type filter, the attribute boxes and OK and Cancel. The owner builds
// it with a title, a start path, a filter string and an attribute mask,
// pops it up and gets the chosen path, or NULL when the user cancelled.
// ListItemFile is one entry of its file list.
//
//   Construction, filters, folders list, listing, popup, events
//                                        (fileselect.cpp)
//   Selection, activation, typed path, folder activation
//                                        (fileselect_path.cpp)
//   ListItemFile and its drawing         (listitemfile.cpp)
//
// The path lives in the path box's text; the selector edits it there.
// What the text cannot show it keeps beside it (SelectorPath): whether the
// last component is a name, and the path's own bytes, since names that are
// not valid UTF-8 show in the list and the box with U+FFFD. Each list entry
// keeps its own name, and choosing it chooses that name.
//
// Only OK, activating anything but a folder in the list and Enter on a path
// that is no folder accept the path (also one that cannot be looked up: what
// opens it names the reason); every other way of closing (Cancel, its
// shortcut, the close icon, Esc) gives NULL, wherever the focus is.
//
// A listing cut by a read error shows what was read and says so in a
// message window, over the selector once it runs.
#ifndef VORNIX_WIDGETS_FILESELECT_H
#define VORNIX_WIDGETS_FILESELECT_H

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/combobox.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/filepath.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/listbox.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/window.h"

#include <array>
#include <string>
#include <vector>

namespace VNX {

// The size of the client area.
const int FILESEL_CLIENT_W = 400;
const int FILESEL_CLIENT_H = 300;
const int FILESEL_MEMBER_COUNT = 14;

class ListItemFile : public ListItemString
{
public:
    // An owned copy of the entry; the item's text is its shown name.
    FileInfo fileInfo;

    explicit ListItemFile(const FileInfo& info);
    ~ListItemFile() override;
    void Draw(Bitmap& canvas, Bitmap& listBitmap, int state) override;
};

class FileSelect : public Window
{
public:
    Panel background;
    ListBox fileList;
    Label fileLabel;
    EditBox pathBox;
    Label maskLabel;
    ComboBox filterCombo;
    ListBox driveList;
    CheckBox archiveBox;
    CheckBox directoryBox;
    CheckBox hiddenBox;
    CheckBox systemBox;
    CheckBox readOnlyBox;
    Button okButton;
    Button cancelButton;
    // The path box's text as last left by the selector, the path it stands
    // for and the file-name flag (see filepath.h).
    SelectorPath path;

    // title, a start path (NULL or empty: the current folder; a relative
    // one: below the current folder), a filter string (see SetFilters) and
    // Allegro's attribute mask for the boxes (FA_HIDDEN, FA_RDONLY; FA_ARCH
    // and FA_SYSTEM tick boxes that have no meaning here and stay disabled).
    FileSelect(const char* title, const char* startPath, const char* filter, int attributes);
    ~FileSelect() override;

    // Runs the selector over parent at (x, y) relative to parent's root
    // (KEEP_POSITION keeps it centred); the chosen path (its real bytes),
    // valid while the selector lives, or NULL.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    // These hide the window's popups on purpose: a selector answers with a
    // path, not with the widget that had the focus.
    virtual const char* Popup(Dialog* parent, int x, int y);
    virtual const char* PopupAt(Dialog* parent, const Point& p);
#pragma GCC diagnostic pop

    void HandleEvent(Widget* sender, int msg, int a, int b) override;
    // Shows a message left by a listing made before the selector ran.
    void MsgIdle() override;

    void SetFilters(const char* filter);
    void FillDriveList();
    void ListDirectory();
    void SelectListItem();
    // Acts on the entry at index (the activated one).
    void OpenListItem(int index);
    void AcceptEditPath();
    void SelectDrive();
    // One folder up; nothing calls it.
    void GoUp();

    // True once the selector was closed by a way that accepts the path.
    bool Accepted() const
    {
        return accepted;
    }

private:
    // True while a selector refills its file list: the list's reports of a
    // moved selection are not the user's then. Shared by all selectors.
    static bool listingInProgress;
    bool accepted = false;
    std::string result;
    // The folders of the drive list, by their own bytes, in its order.
    std::vector<std::string> driveRoots;
    // A message not shown yet: the selector did not run when it was made.
    std::string pendingMessage;

    // The path box's text now, taken into path.
    void SyncPath();
    // path's text into the box, the cursor at its end.
    void ShowPath();
    // Closes the selector accepting the path.
    void Accept();
    // The path names a folder: a '/' after it, the box shows it and the
    // folder is listed. False when the '/' does not fit.
    bool OpenFolder();
    // text in a message window over the running selector, or once it runs.
    void Tell(const std::string& text);
    void ShowPendingMessage();
    ListingOptions Options() const;
    // The widgets of the client area, in the order they are added.
    std::array<Widget*, FILESEL_MEMBER_COUNT> Members();
};

} // namespace VNX

#endif
