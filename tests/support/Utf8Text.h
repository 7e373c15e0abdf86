#pragma once

#include <QString>

namespace tv::test {

// Test texts are UTF-8 literals.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace tv::test
