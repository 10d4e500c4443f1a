#pragma once

// Both programs speak Simplified Chinese only, on any desktop: what Qt itself
// draws (file dialogs, calendars, the buttons of its dialogs, its error texts)
// and how dates and month names read follow a Chinese desktop, whatever
// language the learner's system is set to.
namespace chineselanguage {

// Makes Simplified Chinese (China) the default locale and installs Qt's own
// Chinese translations into the running application. Call it once the
// application object exists. Returns false when Qt's translations are not
// installed: Qt's texts then stay English, the program still runs.
bool use();

} // namespace chineselanguage
