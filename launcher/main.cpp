// start: runs the practice program found in the current folder and ends at once.
// Nothing is read, nothing is reported, and the exit code is always 0.
#include "process.h"

int main()
{
    process::start(QStringLiteral("./Tesvora"));
    return 0;
}
