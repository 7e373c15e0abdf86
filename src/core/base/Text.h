#pragma once

#include <QCoreApplication>
#include <QString>
#include <utility>

namespace tv {

// A text the program shows, written once in its layer's text file and translated when it is
// used: the source string is marked with QT_TRANSLATE_NOOP under the layer's context, so a
// translation can be added without touching the code. Without a translation the source is shown.
template <typename Layer> struct TranslatableText {
    const char* source;

    QString toString() const { return QCoreApplication::translate(Layer::context, source); }
    operator QString() const { return toString(); }
    template <typename... Args> QString arg(Args&&... args) const {
        return toString().arg(std::forward<Args>(args)...);
    }

    friend bool operator==(const QString& shown, const TranslatableText& text) {
        return shown == text.toString();
    }
    friend bool operator==(const TranslatableText& text, const QString& shown) {
        return shown == text.toString();
    }
    friend QString operator+(const TranslatableText& text, const QString& more) {
        return text.toString() + more;
    }
    friend QString operator+(const QString& before, const TranslatableText& text) {
        return before + text.toString();
    }
};

} // namespace tv
