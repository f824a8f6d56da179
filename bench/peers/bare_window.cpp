// The peer of the editor's launch: a bare Allegro program that opens its
// 640 x 480 window, draws one frame through a memory buffer and waits to be
// killed; with "input" it first installs the keyboard, the timer and the
// mouse as the toolkit does (to tell Allegro's own start-up cost apart).
//
//   peer_bare_window [DEPTH [input]]
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    int depth = argc > 1 ? std::atoi(argv[1]) : 16;
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return 1;
    if (argc > 2 && std::strcmp(argv[2], "input") == 0 &&
        (install_keyboard() != 0 || install_timer() != 0 || install_mouse() < 0))
        return 1;
    set_color_depth(depth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        return 1;
    BITMAP* buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer)
        return 1;
    clear_to_color(buffer, makecol(212, 208, 200));
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    for (;;)
        pause();
}
END_OF_MAIN()
