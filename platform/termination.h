#pragma once

// "Asking the application to terminate": the request is remembered and every
// running event loop ends when control returns to it; the code after the request
// goes on until then. Loops started afterwards end at once, as does the main loop
// when the request came before it started.
namespace termination {

// status is what the main loop's exec() returns: 0 for an end the program
// meant, non-zero after a fault.
void request(int status = 0);
bool requested();

// For tests: forget a request; with quit off a request is only recorded.
void reset();
void setQuitOnRequest(bool quit);

} // namespace termination
