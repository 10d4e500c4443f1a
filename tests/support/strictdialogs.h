#pragma once

namespace strictdialogs {

// Makes the dialog seam strict for every test of this program: a message box
// the test queued no answer for fails the test with its text, and answers the
// test queued but never used fail it at its end.
void install();

} // namespace strictdialogs
