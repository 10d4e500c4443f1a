#pragma once
#include <QString>

// The subject code (Base64-decoded `km` of Exam_User) and group (`GroupNo`,
// "NoField" when it cannot be read), read once during start-up and used by the
// update check.
extern QString softKm;
extern QString softGroupNo;

// Reads both from the shared connection.
void readStartupValues();
