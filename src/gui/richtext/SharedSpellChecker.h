#pragma once

#include <QStringList>

namespace tv {

class SpellChecker;

// The one dictionary every editor of the run shares, loaded when the first editor asks for it,
// so that words ignored in one editor stay ignored in the next.
class SharedSpellChecker {
  public:
    // nullptr when no dictionary was found.
    static SpellChecker* get();
    // Where to look instead of the program's folder and the system's (the next get() loads anew).
    static void setFolders(const QStringList& folders);
};

} // namespace tv
