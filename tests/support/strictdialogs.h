#pragma once

namespace strictdialogs {

// Makes the dialog seam strict for every test of this program: a message box
// the test queued no answer for fails the test with its text, and answers the
// test queued but never used fail it at its end. Programs run with
// TESVORA_LENIENT_DIALOGS set (tests/CMakeLists.txt) keep the lenient seam.
void install();

} // namespace strictdialogs
