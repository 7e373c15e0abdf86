/*
 * Keeps one lazily opened SpellChecker for the whole run in function-local static state. get()
 * opens it on first use, from the folders set by setFolders or else the default folders beside the
 * application, and caches even a null result. setFolders drops the checker so the next get() opens
 * it anew.
 */
#include "gui/richtext/SharedSpellChecker.h"

#include "core/base/SpellChecker.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

namespace tv {

namespace {
struct State {
    std::optional<QStringList> folders;
    std::unique_ptr<SpellChecker> checker;
    // Separates "not tried yet" from "tried and found nothing", so a missing dictionary is not
    // searched for again on every call.
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}
} // namespace

SpellChecker* SharedSpellChecker::get() {
    State& s = state();
    if (!s.loaded) {
        s.checker = SpellChecker::open(
            s.folders.value_or(SpellChecker::defaultFolders(QCoreApplication::applicationDirPath())));
        s.loaded = true;
    }
    return s.checker.get();
}

void SharedSpellChecker::setFolders(const QStringList& folders) {
    State& s = state();
    s.folders = folders;
    s.checker.reset();
    s.loaded = false;
}

} // namespace tv
