#include "core/mail/GMimeLibrary.h"

// GLib uses Qt's "signals" keyword as a member name.
#undef signals
#include <gmime/gmime.h>
#include <mutex>

namespace tv {

void useGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

} // namespace tv
