#pragma once
// Working Dobrelo's shown windows as a learner does, with the shared input
// driver (tests/support/inputdriver.h). Before any key or click the rules
// every Dobrelo window follows are on, as in the running program.
#include "forminputrules.h"
#include "inputdriver.h"

namespace learner {

inline const bool dobreloRulesBeforeInput = [] {
    beforeInput = &forminputrules::install;
    return true;
}();

} // namespace learner
