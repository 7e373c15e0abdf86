#pragma once

namespace tv {

class Database;

// Online, for a retrieval: the server of the first account that checks mail can be reached
// within the time given. With no such account there is nothing to reach, and the run itself
// says so.
bool retrievalServerReachable(const Database& db, int seconds);

} // namespace tv
