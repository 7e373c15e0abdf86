#pragma once

namespace tv {

// GMime needs one set-up per process before any of its calls; safe to call from any thread.
void useGMime();

} // namespace tv
