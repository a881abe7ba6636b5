#pragma once

// Whether the program runs on Qt's Wayland platform, where the compositor alone places, raises and
// unminimises windows: a client can neither read nor set its window's place there.
bool onWaylandPlatform();
