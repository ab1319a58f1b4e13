// Starts a program and watches, from outside it, what its first window shows: when the window
// is mapped, when its first frame reaches the screen, and when a card face can be seen on it;
// then its memory 3 s after mapping. Reads the X server's damage reports and the window's
// pixels, so the program under test needs no hook of its own.
//
// Usage: bench_startup_watch [--no-cards] [--no-memory] PROGRAM [ARGS...]
// Prints "mapped_ms", "first_paint_ms", "cards_visible_ms" (- when none was seen or asked for),
// "rss_mb" and "anon_mb" (- with --no-memory, which ends the program as soon as it has shown
// what was asked for), one "name value" line each.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window's pixels as 32-bit words 0x00RRGGBB, as a 24-bit Xvfb delivers them.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

std::optional<Picture> Grab(xcb_connection_t* c, xcb_window_t window)
{
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return std::nullopt;
    Picture p{geometry->width, geometry->height, {}};
    std::free(geometry);
    auto* image = xcb_get_image_reply(c,
                                      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                    uint16_t(p.width), uint16_t(p.height), ~0u),
                                      nullptr);
    if (!image)
        return std::nullopt;
    const int length = xcb_get_image_data_length(image);
    if (image->depth != 24 || length < p.width * p.height * 4) {
        std::free(image);
        return std::nullopt;
    }
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    std::memcpy(p.pixels.data(), xcb_get_image_data(image), p.pixels.size() * 4);
    std::free(image);
    return p;
}

bool Dark(uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) < 48 && ((rgb >> 8) & 0xff) < 48 && (rgb & 0xff) < 48;
}
bool White(uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) > 224 && ((rgb >> 8) & 0xff) > 224 && (rgb & 0xff) > 224;
}

// The window is black until the program first puts its frame there (the root is black, and a
// Qt window has no background of its own): painted once most of it shows something. Not all:
// a table's dotted grid is black too.
bool Painted(const Picture& p)
{
    size_t lit = 0;
    for (uint32_t rgb : p.pixels)
        lit += (rgb & 0xffffff) != 0;
    return lit * 2 >= p.pixels.size();
}

// A card face of 71 x 96: a black outline one pixel wide round a white inside.
bool CardAt(const Picture& p, int x, int y)
{
    constexpr int W = 70;
    constexpr int H = 95;
    const int dark[][2] = {{0, 0}, {W, 0}, {0, H}, {W, H}, {35, 0}, {35, H}, {0, 48}, {W, 48}};
    const int white[][2] = {{1, 1}, {35, 2}, {2, 48}, {W - 2, 48}, {35, H - 2}, {W - 1, H - 1}};
    for (const auto& d : dark)
        if (!Dark(p.at(x + d[0], y + d[1])))
            return false;
    for (const auto& w : white)
        if (!White(p.at(x + w[0], y + w[1])))
            return false;
    return true;
}

bool ShowsACard(const Picture& p)
{
    for (int y = 0; y + 95 < p.height; ++y)
        for (int x = 0; x + 70 < p.width; ++x)
            if (Dark(p.at(x, y)) && White(p.at(x + 1, y + 1)) && CardAt(p, x, y))
                return true;
    return false;
}

std::pair<double, double> MemoryMb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    double rss = 0;
    double anon = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        if (key == "Rss:")
            rss = kb / 1024;
        if (key == "Anonymous:")
            anon = kb / 1024;
    }
    return {rss, anon};
}

pid_t Start(char** argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

void Print(const char* name, std::optional<double> value)
{
    if (value)
        std::printf("%s %.2f\n", name, *value);
    else
        std::printf("%s -\n", name);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    bool cards = true;
    bool memory = true;
    for (; first < argc && std::strncmp(argv[first], "--no-", 5) == 0; ++first) {
        if (std::strcmp(argv[first], "--no-cards") == 0)
            cards = false;
        else if (std::strcmp(argv[first], "--no-memory") == 0)
            memory = false;
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--no-cards] [--no-memory] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no damage extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(argv + first);
    std::optional<double> mapped, painted, shown;
    xcb_window_t window = 0;
    const xcb_damage_damage_t damageId = xcb_generate_id(c);
    // What the window shows, looked at whenever the server reports it changed.
    auto look = [&] {
        const auto picture = Grab(c, window);
        if (!picture)
            return;
        if (!painted && Painted(*picture))
            painted = MsSince(start);
        if (painted && cards && !shown && ShowsACard(*picture))
            shown = MsSince(start);
    };
    constexpr double GiveUpMs = 15000;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (MsSince(start) < GiveUpMs && !(painted && (shown || !cards))) {
        poll(&fd, 1, 5);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped = MsSince(start);
                    window = map->window;
                    xcb_damage_create(c, damageId, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(c);
                    look();
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mapped) {
                xcb_damage_subtract(c, damageId, XCB_NONE, XCB_NONE);
                look();
            }
            std::free(event);
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended early\n", argv[first]);
            return 1;
        }
    }
    if (mapped && memory) {
        const double settle = *mapped + 3000 - MsSince(start);
        if (settle > 0)
            usleep(useconds_t(settle * 1000));
    }
    std::optional<double> rss, anon;
    if (memory)
        std::tie(rss, anon) = MemoryMb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!mapped) {
        std::fprintf(stderr, "%s: no window was mapped\n", argv[first]);
        return 1;
    }
    Print("mapped_ms", mapped);
    Print("first_paint_ms", painted);
    Print("cards_visible_ms", shown);
    Print("rss_mb", rss);
    Print("anon_mb", anon);
    xcb_disconnect(c);
    return 0;
}
