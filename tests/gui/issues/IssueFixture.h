#pragma once

#include "support_gui/WindowFixture.h"

namespace tv::test {

// Two products with versions, a customer, and a few bugs of the first product whose
// priorities, statuses, types, systems and fixed versions differ.
class IssueFixture : public WindowFixture {
  protected:
    IssueFixture();

    // Seeded value lists: bug status 1 Logged .. 4 Fixed, problem types 5..8, systems 9..15;
    // request status 1 Logged .. 4 Implemented, request types 5..8.
    Record addBug(int product, int priority, int status, int type, int os, const QVariant& fixedVersion,
                  const QString& description);

    int m_pad = 0, m_tiles = 0;         // ProductIndex of "Sketch Pad" and "Tile Mill"
    int m_pad10 = 0, m_pad11 = 0;       // VersionNum of Sketch Pad 1.0 and 1.1 (current)
    int m_customer = 0;                 // UserNum of Ann Smith, ann@example.org
};

} // namespace tv::test
