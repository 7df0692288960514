/*
 * Opens a short-lived connection to the Wayland compositor, collects the interface names its
 * registry announces, and searches such a list for a decoration manager; an empty list, as after a
 * failed connection, gives false.
 */
#include "ui/desktop/wayland_globals.h"

#include <algorithm>

#if HALVERN_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#endif

namespace halvern::ui {

#if HALVERN_HAVE_WAYLAND_CLIENT
namespace {

struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct Destroy {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

} // namespace

std::vector<std::string> wayland_globals() {
    const std::unique_ptr<wl_display, Disconnect> display(wl_display_connect(nullptr));
    if (!display)
        return {};
    std::vector<std::string> names;
    // Static because libwayland keeps the pointer to the listener, not a copy.
    static constexpr wl_registry_listener listener{
        .global =
            [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
                static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
            },
        .global_remove = [](void*, wl_registry*, std::uint32_t) {},
    };
    // Declared after the display so that it is destroyed first, while its connection is still
    // open.
    const std::unique_ptr<wl_registry, Destroy> registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &listener, &names);
    // Waits until the compositor has answered the registry request, so the list is complete; on
    // failure a partly filled one is dropped.
    if (wl_display_roundtrip(display.get()) < 0)
        return {};
    return names;
}
#else
std::vector<std::string> wayland_globals() {
    return {};
}
#endif

bool draws_frames_itself(const std::vector<std::string>& globals) {
    return std::any_of(globals.begin(), globals.end(), [](const std::string& name) {
        return name == "zxdg_decoration_manager_v1" ||
               name == "org_kde_kwin_server_decoration_manager";
    });
}

} // namespace halvern::ui
