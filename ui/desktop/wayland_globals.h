// What a Wayland compositor offers, read from its registry over a connection of our own: Qt
// 6.4 does not hand out its connection, and the platform is chosen before Qt has one.
#pragma once

#include <string>
#include <vector>

namespace halvern::ui {

// The interface names of the globals that the compositor in WAYLAND_DISPLAY (or wayland-0)
// advertises; none where no compositor answers or the build has no Wayland client library.
std::vector<std::string> wayland_globals();

// True where the compositor draws windows' frames itself: it offers xdg-decoration or KDE's
// older server-decoration manager.
bool draws_frames_itself(const std::vector<std::string>& globals);

} // namespace halvern::ui
