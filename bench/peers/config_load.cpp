// The peer of `carsetup FILE.setup`: loads a flat INI form of car.ini with
// Allegro's set_config_file and reads the keys a .setup file holds.
//
//   peer_config_load FLAT.ini SECTION KEY [SECTION KEY ...]
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_config_file(argv[1]);
    unsigned long sum = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const char* v = get_config_string(argv[i], argv[i + 1], "");
        sum += static_cast<unsigned char>(v[0]);
    }
    return sum == 0 ? 2 : 0;
}
END_OF_MAIN()
