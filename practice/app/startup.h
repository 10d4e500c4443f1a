#pragma once

// Creates the program's windows in their order, opens the question database,
// runs the message loop and returns the program's exit code.
int runTesvora();
