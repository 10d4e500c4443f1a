#pragma once

// Keeps Qt's idea of where each of our windows stands on screen true to the X
// server's.
//
// Under a reparenting window manager Qt can miss where a new window was put: it
// asks the X server for the position of a window that was configured just
// before it was shown, and when that question is answered while the window
// manager has already taken the window into its frame but not yet moved the
// frame into place, the answer is the frame's starting corner. A window manager
// that then places the window where it asked to be sends no further notice, so
// Qt keeps the wrong corner for as long as the window stays. Everything Qt
// places by screen position is then off by that much: a combo box's list, the
// input method's candidate window, and a pointer position mapped into the
// window.
//
// Each time a window of ours is exposed, its position is asked from the X
// server, and when Qt has another, the window is told where it stands. Other
// window systems are left alone.
namespace windowposition {

// Installs the check on the application once; later calls do nothing.
void keepTrue();

} // namespace windowposition
