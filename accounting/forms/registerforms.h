#pragma once

class TaccoutmainForm;
class TDM;

// Places every menu action's form in the main window, with the work that runs
// before it is shown and the work after it (on result 1 only). The program's
// main() and the tests call it alike, so both drive the same actions.
void registerForms(TaccoutmainForm &accoutmainForm, TDM &DM);
