#pragma once
#include <QString>

// The practice programs running on one program folder (and so on one question
// database). Any number of them may run; what replaces the database under the
// others' feet asks first whether there are others.
namespace instances {

// Marks this process as running on its program folder until it ends.
void markRunning();

// True when another process marked as running on the same program folder is alive.
bool othersRunning();

// The lock file every running program of this program folder holds shared.
QString lockFile();

} // namespace instances
